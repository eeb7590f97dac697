#include "platform/net/SocketHandler.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/Trace.h"

namespace platform::net {

SocketHandler::SocketHandler() : wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SocketHandler::~SocketHandler() {
  closeAll();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void SocketHandler::closeAll() {
  for (auto& socket : sockets_) socket->onDelete();
  sockets_.clear();
}

void SocketHandler::add(std::unique_ptr<Socket> socket) {
  socket->handler_ = this;
  sockets_.push_back(std::move(socket));
}

std::size_t SocketHandler::liveCount() const {
  std::size_t live = 0;
  for (const auto& socket : sockets_) live += socket->closeAndDelete() ? 0 : 1;
  return live;
}

void SocketHandler::wake() {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

int SocketHandler::select(std::chrono::milliseconds timeout) {
  // Sockets added while dispatching (accepted connections) wait for the next round.
  const std::size_t served = sockets_.size();
  std::vector<pollfd> fds;
  fds.reserve(served + 1);
  for (const auto& socket : sockets_) fds.push_back({socket->fd(), POLLIN, 0});
  fds.push_back({wakeFd_, POLLIN, 0});

  const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(timeout.count()));
  if (ready < 0) {
    if (errno == EINTR) return 0;
    logError("poll", errno, std::strerror(errno));
    return -1;
  }
  if (fds[served].revents != 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(wakeFd_, &count, sizeof count);
  }
  int dispatched = 0;
  for (std::size_t i = 0; i < served; ++i) {
    const short events = fds[i].revents;
    if (events == 0) continue;
    ++dispatched;
    Socket& socket = *sockets_[i];
    if (socket.closeAndDelete()) continue;
    if (events & POLLNVAL) {
      socket.setCloseAndDelete();
      continue;
    }
    socket.onReadable();
  }
  destroyMarked();
  return dispatched;
}

void SocketHandler::destroyMarked() {
  for (std::size_t i = 0; i < sockets_.size();) {
    if (!sockets_[i]->closeAndDelete()) {
      ++i;
      continue;
    }
    std::unique_ptr<Socket> doomed = std::move(sockets_[i]);
    sockets_.erase(sockets_.begin() + static_cast<std::ptrdiff_t>(i));
    doomed->onDelete();
  }
}

void SocketHandler::logError(std::string_view call, int error, std::string_view text) {
  platform::tracef("SocketHandler: %.*s: %d: %.*s\n", static_cast<int>(call.size()), call.data(), error,
                   static_cast<int>(text.size()), text.data());
}

}  // namespace platform::net
