#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string_view>

#include "platform/net/detail/Socket.h"

namespace platform::net {

// One TCP connection in non-blocking mode, served by a SocketHandler. The handler's thread
// receives and handles the hooks; any thread may send (the descriptor stays open until the handler
// destroys the socket, so a sender must know by its own means that this has not happened yet).
class TcpSocket : public Socket {
 public:
  // receive() result when nothing is waiting.
  static constexpr ssize_t kWouldBlock = -2;

  explicit TcpSocket(int fd);

  // Called once the handler has taken over an accepted connection.
  virtual void onAccept() {}
  // Called for each read event.
  virtual void onRead() = 0;

  void onReadable() final { onRead(); }

  // Receives at most `size` bytes without waiting. Returns the number received, 0 when the peer
  // closed the connection, -1 on an error, kWouldBlock when nothing is waiting.
  ssize_t receive(char* buffer, std::size_t size);

  // Writes all of `bytes`, never raising SIGPIPE. While the connection's send buffer is full it
  // waits for room, at most `patience` in all. Returns false when not everything was written.
  bool send(std::string_view bytes, std::chrono::milliseconds patience = std::chrono::milliseconds(1000));

  // Whether the connection is open for the program; any thread may ask.
  bool isConnected() const { return connected_.load(std::memory_order_acquire); }
  void setConnected(bool connected) { connected_.store(connected, std::memory_order_release); }

 private:
  std::atomic<bool> connected_{false};
};

}  // namespace platform::net
