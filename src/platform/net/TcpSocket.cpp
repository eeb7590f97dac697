#include "platform/net/TcpSocket.h"

#include <sys/socket.h>

#include <cerrno>

#include "platform/net/Send.h"

namespace platform::net {

TcpSocket::TcpSocket(int fd) : Socket(fd) {}

ssize_t TcpSocket::receive(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::recv(fd(), buffer, size, MSG_DONTWAIT);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return kWouldBlock;
    return -1;
  }
}

bool TcpSocket::send(std::string_view bytes, std::chrono::milliseconds patience) {
  return sendAll(fd(), bytes, patience);
}

}  // namespace platform::net
