#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/account/VdraNoticeBox.h"

namespace engine_test {

// A notice box that records the texts it is asked to show, installed for its lifetime.
class RecordingNoticeBox : public Vdra::VdraNoticeBox {
 public:
  RecordingNoticeBox() : previous_(Vdra::setNoticeBox(this)) {}
  ~RecordingNoticeBox() override { Vdra::setNoticeBox(previous_); }
  RecordingNoticeBox(const RecordingNoticeBox&) = delete;
  RecordingNoticeBox& operator=(const RecordingNoticeBox&) = delete;

  void showNotice(const std::string& text) override {
    std::lock_guard lock(mutex_);
    texts_.push_back(text);
  }
  // The texts shown so far; clears the record.
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(texts_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> texts_;  // guarded by mutex_
  Vdra::VdraNoticeBox* previous_;
};

}  // namespace engine_test
