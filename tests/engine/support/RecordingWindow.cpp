#include "RecordingWindow.h"

#include "Waiting.h"

namespace engine_test {

bool RecordingWindow::post(unsigned, std::uintptr_t, std::intptr_t) { return true; }

std::intptr_t RecordingWindow::send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  std::unique_lock lock(mutex_);
  sends_.push_back({message, reinterpret_cast<const char*>(wParam), lParam});
  changed_.notify_all();
  changed_.wait(lock, [this] { return !blockSends_ || shutDown_; });
  return shutDown_ ? 0 : 1;
}

void RecordingWindow::restoreAndRaise() {
  std::lock_guard lock(mutex_);
  ++raises_;
}

void RecordingWindow::showNotice(const std::string& text) {
  std::lock_guard lock(mutex_);
  notices_.push_back(text);
  changed_.notify_all();
}

void RecordingWindow::beginShutDown() {
  std::lock_guard lock(mutex_);
  shutDown_ = true;
  changed_.notify_all();
}

void RecordingWindow::setBlockSends(bool block) {
  std::lock_guard lock(mutex_);
  blockSends_ = block;
  changed_.notify_all();
}

bool RecordingWindow::waitForSend(const std::string& text, std::chrono::milliseconds timeout) {
  return waitUntil(
      mutex_, changed_,
      [&] {
        for (const auto& s : sends_) {
          if (s.text == text) return true;
        }
        return false;
      },
      timeout);
}

std::vector<RecordingWindow::Send> RecordingWindow::sends() {
  std::lock_guard lock(mutex_);
  return sends_;
}

std::vector<std::string> RecordingWindow::notices() {
  std::lock_guard lock(mutex_);
  return notices_;
}

int RecordingWindow::raises() {
  std::lock_guard lock(mutex_);
  return raises_;
}

}  // namespace engine_test
