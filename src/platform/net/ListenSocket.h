#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/detail/Socket.h"
#include "platform/net/TcpSocket.h"

namespace platform::net {

// A listening TCP socket that accepts each connection into a connection object of the program's
// own class, made by the factory from the accepted descriptor. Lives in a SocketHandler; accepts
// on the handler's thread. When the handler already holds its maximum of live sockets (this one
// included) and cannot make room (SocketHandler::makeRoom), a new connection is closed at once
// and the handler logs the error.
class ListenSocket : public Socket {
 public:
  using Factory = std::function<std::unique_ptr<TcpSocket>(int fd)>;

  explicit ListenSocket(Factory factory) : factory_(std::move(factory)) {}

  // Binds to the IPv4 `address` (dotted form) and `port` (0: any free port) and listens with
  // `backlog` pending connections. Only protocol "tcp" is served. SO_REUSEADDR is set, so
  // connections of an earlier run in TIME_WAIT do not block the port; a live listener on it still
  // does. Returns 0, or -1 with errno set.
  int bind(const std::string& address, std::uint16_t port, const std::string& protocol, int backlog);

  // The port actually bound (useful after binding port 0); 0 before bind.
  std::uint16_t localPort() const { return localPort_; }

  void onReadable() override;

 private:
  Factory factory_;
  std::uint16_t localPort_ = 0;
};

}  // namespace platform::net
