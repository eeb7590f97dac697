#include "WireTap.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "LoopbackClient.h"

namespace e2e_test {
namespace {

unsigned littleEndian(const std::string& bytes, std::size_t at, std::size_t size) {
  unsigned value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

WireTap::WireTap(std::uint16_t listenerPort) : listenerPort_(listenerPort) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = testing_support::loopbackAddress(0);
  socklen_t length = sizeof address;
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::listen(socket_, 8) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
    if (socket_ >= 0) ::close(socket_);
    throw std::runtime_error("wire tap: cannot listen");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&WireTap::run, this);
}

WireTap::~WireTap() {
  (void)!::write(wake_[1], "x", 1);
  thread_.join();
  for (const auto& connection : connections_) {
    if (connection->plugin >= 0) ::close(connection->plugin);
    if (connection->listener >= 0) ::close(connection->listener);
  }
  ::close(socket_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

// Moves what `from` has to `to` and records it; false when `from` ended.
bool WireTap::pump(int from, int to, std::string& record) {
  char buffer[65536];
  const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
  if (got < 0 && errno == EINTR) return true;
  if (got <= 0) return false;
  {
    std::lock_guard lock(mutex_);
    record.append(buffer, static_cast<std::size_t>(got));
  }
  for (ssize_t sent = 0; sent < got;) {
    const ssize_t n = ::send(to, buffer + sent, static_cast<std::size_t>(got - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

void WireTap::run() {
  for (;;) {
    std::vector<pollfd> fds = {{wake_[0], POLLIN, 0}, {socket_, POLLIN, 0}};
    std::vector<Connection*> open;
    for (const auto& connection : connections_) {
      if (connection->plugin < 0) continue;
      open.push_back(connection.get());
      fds.push_back({connection->plugin, POLLIN, 0});
      fds.push_back({connection->listener, POLLIN, 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents != 0) return;
    for (std::size_t i = 0; i < open.size(); ++i) {
      Connection& connection = *open[i];
      bool alive = true;
      if (fds[2 + 2 * i].revents != 0)
        alive = pump(connection.plugin, connection.listener, connection.fromPlugin);
      if (alive && fds[3 + 2 * i].revents != 0) {
        alive = pump(connection.listener, connection.plugin, connection.fromListener);
      }
      if (!alive) {  // one side ended: so does the other
        ::close(connection.plugin);
        ::close(connection.listener);
        connection.plugin = connection.listener = -1;
      }
    }
    if (fds[1].revents != 0) {
      const int plugin = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
      if (plugin < 0) continue;
      const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const sockaddr_in target = testing_support::loopbackAddress(listenerPort_);
      if (listener < 0 ||
          ::connect(listener, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        if (listener >= 0) ::close(listener);
        ::close(plugin);
        continue;
      }
      auto connection = std::make_unique<Connection>();
      connection->plugin = plugin;
      connection->listener = listener;
      std::lock_guard lock(mutex_);
      connections_.push_back(std::move(connection));
    }
  }
}

std::vector<WireTap::Message> WireTap::messages() const {
  std::vector<Message> messages;
  std::lock_guard lock(mutex_);
  for (const auto& connection : connections_) {
    const std::string& bytes = connection->fromPlugin;
    for (std::size_t at = 0; at + 10 <= bytes.size();) {
      const std::size_t length = littleEndian(bytes, at + 6, 4);
      if (at + 10 + length > bytes.size()) break;
      messages.push_back(
          {bytes.substr(at, 4), littleEndian(bytes, at + 4, 2), bytes.substr(at + 10, length)});
      at += 10 + length;
    }
  }
  return messages;
}

std::vector<std::string> WireTap::answers() const {
  std::vector<std::string> answers;
  std::lock_guard lock(mutex_);
  for (const auto& connection : connections_) answers.push_back(connection->fromListener);
  return answers;
}

}  // namespace e2e_test
