#include "FakeWindowSide.h"

#include "engine/core/VdraWindowMessages.h"

namespace testing_support {

FakeWindowSide::~FakeWindowSide() {
  for (auto* context : held_) context->release();
}

bool FakeWindowSide::post(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  std::lock_guard lock(mutex_);
  posted_.push_back({message, wParam});
  changed_.notify_all();
  if (message != Vdra::WM_CAPTURE_ASK_TEMPLATE && message != Vdra::WM_CAPTURE_ASK_CONTENT) return true;
  if (questions_ == Questions::RefuseHandOver) return false;
  auto* context = reinterpret_cast<Vdra::VdraContextMsg*>(wParam);
  if (questions_ == Questions::Hold) {
    held_.push_back(context);
  } else {
    answers_.answer(context, questions_ == Questions::Yes);
  }
  return true;
}

std::intptr_t FakeWindowSide::send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  std::unique_lock lock(mutex_);
  sends_.push_back({message, reinterpret_cast<const char*>(wParam), lParam});
  changed_.notify_all();
  changed_.wait(lock, [this] { return !blockSends_ || shutDown_; });
  return shutDown_ ? 0 : 1;
}

void FakeWindowSide::restoreAndRaise() {
  std::lock_guard lock(mutex_);
  ++raises_;
}

void FakeWindowSide::showNotice(const std::string& text) {
  std::lock_guard lock(mutex_);
  notices_.push_back(text);
  changed_.notify_all();
}

void FakeWindowSide::beginShutDown() {
  std::lock_guard lock(mutex_);
  shutDown_ = true;
  changed_.notify_all();
}

void FakeWindowSide::setQuestions(Questions questions) {
  std::lock_guard lock(mutex_);
  questions_ = questions;
}

void FakeWindowSide::answerHeld(bool yes) {
  std::lock_guard lock(mutex_);
  for (auto* context : held_) answers_.answer(context, yes);
  held_.clear();
}

void FakeWindowSide::setBlockSends(bool block) {
  std::lock_guard lock(mutex_);
  blockSends_ = block;
  changed_.notify_all();
}

bool FakeWindowSide::waitForSend(const std::string& text, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    for (const auto& s : sends_) {
      if (s.text == text) return true;
    }
    return false;
  });
}

std::vector<FakeWindowSide::Send> FakeWindowSide::sends() {
  std::lock_guard lock(mutex_);
  return sends_;
}

std::vector<std::pair<unsigned, std::uintptr_t>> FakeWindowSide::posted() {
  std::lock_guard lock(mutex_);
  return posted_;
}

std::size_t FakeWindowSide::questions(unsigned message) {
  std::size_t count = 0;
  for (const auto& [posted, wParam] : posted()) count += posted == message;
  return count;
}

std::size_t FakeWindowSide::heldCount() {
  std::lock_guard lock(mutex_);
  return held_.size();
}

std::vector<std::string> FakeWindowSide::notices() {
  std::lock_guard lock(mutex_);
  return notices_;
}

int FakeWindowSide::raises() {
  std::lock_guard lock(mutex_);
  return raises_;
}

}  // namespace testing_support
