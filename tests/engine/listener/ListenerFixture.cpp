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
  return waitUntil(
      mutex_, changed_,
      [&] {
        for (const auto& l : lines_) {
          if (std::find(lines.begin(), lines.end(), l) != lines.end()) return true;
        }
        return false;
      },
      timeout);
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

}  // namespace listener_test
