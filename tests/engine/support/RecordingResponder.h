#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/request/VdraUIResponseInterface.h"

namespace engine_test {

// A responder that records every answer. Answers arrive on the Search task's thread; the test
// thread waits for them. Responders are registered for the rest of the process, so tests get
// them from newResponder(), which keeps them alive (a freed responder's address could come back
// for a new one and find the old handler).
class RecordingResponder : public Vdra::VdraUIResponseInterface {
 public:
  struct SearchAnswer {
    std::int32_t requestId = 0;
    std::vector<Vdra::VdraProductRecord> records;
    std::vector<Vdra::VdraWordCount> words;
    std::int32_t totalRows = 0;
  };

  void onSearchResults(std::int32_t requestId, const std::vector<Vdra::VdraProductRecord>& records,
                       const std::vector<Vdra::VdraWordCount>& words, std::int32_t totalRows) override {
    std::lock_guard lock(mutex_);
    searches_.push_back({requestId, records, words, totalRows});
    changed_.notify_all();
  }
  void onStats(const std::map<std::string, std::string>& stats) override {
    std::lock_guard lock(mutex_);
    stats_.push_back(stats);
    changed_.notify_all();
  }
  void onLeaderBoard(const std::map<std::string, std::string>& board) override {
    std::lock_guard lock(mutex_);
    boards_.push_back(board);
    changed_.notify_all();
  }
  void onMyGroups(const std::vector<Vdra::VdraGroupRecord>& groups) override {
    std::lock_guard lock(mutex_);
    groups_.push_back(groups);
    changed_.notify_all();
  }

  // Each waits up to 20 s for the n-th answer of its kind and returns a copy of it (or of an
  // empty answer, after a failed assertion, when none came).
  SearchAnswer search(std::size_t n = 1) { return nth(searches_, n); }
  std::map<std::string, std::string> stats(std::size_t n = 1) { return nth(stats_, n); }
  std::map<std::string, std::string> board(std::size_t n = 1) { return nth(boards_, n); }
  std::vector<Vdra::VdraGroupRecord> groups(std::size_t n = 1) { return nth(groups_, n); }

  std::size_t answerCount() {
    std::lock_guard lock(mutex_);
    return searches_.size() + stats_.size() + boards_.size() + groups_.size();
  }

 private:
  template <typename T>
  T nth(const std::vector<T>& answers, std::size_t n) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::seconds(20), [&] { return answers.size() >= n; })) {
      ADD_FAILURE() << "no answer " << n;
      return T{};
    }
    return answers[n - 1];
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<SearchAnswer> searches_;                      // guarded by mutex_
  std::vector<std::map<std::string, std::string>> stats_;   // guarded by mutex_
  std::vector<std::map<std::string, std::string>> boards_;  // guarded by mutex_
  std::vector<std::vector<Vdra::VdraGroupRecord>> groups_;  // guarded by mutex_
};

inline RecordingResponder* newResponder() {
  static std::mutex mutex;
  static std::vector<std::unique_ptr<RecordingResponder>> kept;
  std::lock_guard lock(mutex);
  kept.push_back(std::make_unique<RecordingResponder>());
  return kept.back().get();
}

}  // namespace engine_test
