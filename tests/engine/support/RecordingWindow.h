#pragma once

// The main window as the engine sees it, for tests: every call recorded.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/VdraWindowSide.h"

namespace engine_test {

using namespace std::chrono_literals;

// The main window as the engine sees it, recording every call. With blockSends, send() waits until
// beginShutDown() as a busy window would.
class RecordingWindow : public Vdra::VdraWindowSide {
 public:
  struct Send {
    unsigned message;
    std::string text;  // wParam read as a zero-terminated text
    std::intptr_t lParam;
  };

  bool post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void restoreAndRaise() override;
  void showNotice(const std::string& text) override;
  void beginShutDown() override;

  void setBlockSends(bool block);
  // Waits until a send with this text arrived.
  bool waitForSend(const std::string& text, std::chrono::milliseconds timeout = 10s);
  std::vector<Send> sends();
  std::vector<std::string> notices();
  int raises();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Send> sends_;           // guarded by mutex_
  std::vector<std::string> notices_;  // guarded by mutex_
  int raises_ = 0;                    // guarded by mutex_
  bool blockSends_ = false;           // guarded by mutex_
  bool shutDown_ = false;             // guarded by mutex_
};

}  // namespace engine_test
