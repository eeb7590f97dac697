#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "AnswerThread.h"
#include "engine/core/VdraWindowSide.h"

namespace testing_support {

// The main window as the engine sees it, for tests and benchmarks: it records every call and
// treats the capture questions posted to it as the test chooses. Answers are given on a thread
// of its own, as the popups do (lock, store, signal, unlock, give the GUI's reference back);
// questions it holds are dropped with their references when it is destroyed, as the popups are.
// With blocked sends, send() waits until beginShutDown() as a busy window would. Any thread.
class FakeWindowSide : public Vdra::VdraWindowSide {
 public:
  // What becomes of a capture question: answered "Yes" or "No", held until answerHeld() or the
  // end, or refused at the hand-over (post() fails).
  enum class Questions { Yes, No, Hold, RefuseHandOver };

  struct Send {
    unsigned message;
    std::string text;  // wParam read as a zero-terminated text
    std::intptr_t lParam;
  };

  explicit FakeWindowSide(Questions questions = Questions::Hold) : questions_(questions) {}
  ~FakeWindowSide() override;
  FakeWindowSide(const FakeWindowSide&) = delete;
  FakeWindowSide& operator=(const FakeWindowSide&) = delete;

  bool post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  // Returns 1, or 0 once shut-down has begun.
  std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void restoreAndRaise() override;
  void showNotice(const std::string& text) override;
  void beginShutDown() override;

  void setQuestions(Questions questions);
  // Answers every question held so far.
  void answerHeld(bool yes);
  void setBlockSends(bool block);
  // Waits until a send with this text arrived.
  bool waitForSend(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  std::vector<Send> sends();
  std::vector<std::pair<unsigned, std::uintptr_t>> posted();
  // How many messages of this kind were posted.
  std::size_t questions(unsigned message);
  std::size_t heldCount();
  std::vector<std::string> notices();
  int raises();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  Questions questions_;                                      // guarded by mutex_
  std::vector<Vdra::VdraContextMsg*> held_;                  // guarded by mutex_
  std::vector<std::pair<unsigned, std::uintptr_t>> posted_;  // guarded by mutex_
  std::vector<Send> sends_;                                  // guarded by mutex_
  std::vector<std::string> notices_;                         // guarded by mutex_
  int raises_ = 0;                                           // guarded by mutex_
  bool blockSends_ = false;                                  // guarded by mutex_
  bool shutDown_ = false;                                    // guarded by mutex_
  AnswerThread answers_;
};

}  // namespace testing_support
