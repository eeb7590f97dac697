#include "platform/net/ListenSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/net/SocketHandler.h"

namespace platform::net {

int ListenSocket::bind(const std::string& address, std::uint16_t port, const std::string& protocol,
                       int backlog) {
  if (protocol != "tcp") {
    errno = EPROTONOSUPPORT;
    return -1;
  }
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(port);
  if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
    errno = EINVAL;
    return -1;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  attach(fd);
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) return -1;
  if (::listen(fd, backlog) != 0) return -1;
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
    localPort_ = ntohs(bound.sin_port);
  }
  return 0;
}

void ListenSocket::onReadable() {
  const int fd = ::accept4(this->fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) {
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
      handler()->logError("accept", errno, "accept failed");
    }
    return;
  }
  if (handler()->liveCount() >= SocketHandler::kMaxSockets && !handler()->makeRoom()) {
    handler()->logError("accept", -1, "SocketHandler fd_set limit reached");
    ::close(fd);
    return;
  }
  std::unique_ptr<TcpSocket> connection = factory_(fd);
  connection->setConnected(true);
  TcpSocket* accepted = connection.get();
  handler()->add(std::move(connection));
  accepted->onAccept();
}

}  // namespace platform::net
