#include "ListenerFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "LoopbackClient.h"
#include "engine/listener/VdWireReader.h"
#include "engine/listener/VdraSocketHelper.h"
#include "platform/core/Trace.h"

namespace listener_test {

bool waitUntil(std::mutex& mutex, std::condition_variable& cv, const std::function<bool()>& ready,
               std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex);
  return cv.wait_for(lock, timeout, ready);
}

PluginClient::PluginClient(std::uint16_t port) {
  fd_ = testing_support::connectToLoopback(port);
  if (fd_ >= 0) {
    timeval timeout{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  }
}

PluginClient::~PluginClient() { close(); }

void PluginClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void PluginClient::shutdownSending() {
  if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
}

void PluginClient::send(const std::string& bytes) { testing_support::sendAll(fd_, bytes); }

void PluginClient::sendMessage(const std::string& command, std::uint16_t number, const std::string& body) {
  send(Vdra::encodeWireMessage(command, number, body));
}

std::string PluginClient::read(std::size_t count) {
  std::string bytes;
  char buffer[4096];
  while (bytes.size() < count) {
    const ssize_t got = ::recv(fd_, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

bool PluginClient::quietFor(std::chrono::milliseconds wait) {
  pollfd readable{fd_, POLLIN, 0};
  return ::poll(&readable, 1, static_cast<int>(wait.count())) == 0;
}

bool PluginClient::closedByPeer() {
  char byte;
  return ::recv(fd_, &byte, 1, 0) == 0;
}

TraceLog::TraceLog() {
  platform::setTraceSink([this](std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    changed_.notify_all();
  });
}

TraceLog::~TraceLog() { platform::setTraceSink({}); }

bool TraceLog::waitFor(const std::string& line, std::chrono::milliseconds timeout) {
  return waitForAny({line}, timeout);
}

bool TraceLog::waitForAny(const std::vector<std::string>& lines, std::chrono::milliseconds timeout) {
  return waitUntil(mutex_, changed_, [&] {
    for (const auto& l : lines_) {
      if (std::find(lines.begin(), lines.end(), l) != lines.end()) return true;
    }
    return false;
  }, timeout);
}

int TraceLog::count(const std::string& line) {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& l : lines_) n += l == line ? 1 : 0;
  return n;
}

std::vector<std::string> TraceLog::lines() {
  std::lock_guard lock(mutex_);
  return lines_;
}

FakeRouter::~FakeRouter() {
  std::lock_guard lock(mutex_);
  for (Vdra::VdraContextMsg* context : contexts_) {
    if (context->socketHelper != nullptr) {
      std::exchange(context->socketHelper, nullptr)->release(context->pageNumber, false);
    }
    context->release();
  }
}

void FakeRouter::processEvent(Vdra::VdraMessage* message) {
  if (message == nullptr || message->kind != Vdra::MSG_CONTEXT) return;
  message->addRef();
  std::lock_guard lock(mutex_);
  contexts_.push_back(static_cast<Vdra::VdraContextMsg*>(message));
  arrived_.notify_all();
}

bool FakeRouter::waitForContexts(std::size_t count, std::chrono::milliseconds timeout) {
  return waitUntil(mutex_, arrived_, [&] { return contexts_.size() >= count; }, timeout);
}

Vdra::VdraContextMsg* FakeRouter::context(std::size_t index) {
  std::lock_guard lock(mutex_);
  return index < contexts_.size() ? contexts_[index] : nullptr;
}

std::size_t FakeRouter::received() {
  std::lock_guard lock(mutex_);
  return contexts_.size();
}

void FakeRouter::giveBack(std::size_t index, bool sendReply) {
  Vdra::VdraContextMsg* held = context(index);
  if (held != nullptr && held->socketHelper != nullptr) {
    std::exchange(held->socketHelper, nullptr)->release(held->pageNumber, sendReply);
  }
}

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
  return waitUntil(mutex_, changed_, [&] {
    for (const auto& s : sends_) {
      if (s.text == text) return true;
    }
    return false;
  }, timeout);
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

}  // namespace listener_test
