#pragma once

namespace platform::net {

class SocketHandler;

// Base of every socket that a SocketHandler serves: owns one descriptor and closes it when
// destroyed. Created by its owner, then handed to a handler, which owns it from then on and calls
// its hooks on the handler's thread only.
class Socket {
 public:
  explicit Socket(int fd = -1) : fd_(fd) {}
  virtual ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int fd() const { return fd_; }

  // The descriptor is readable, hung up or in error.
  virtual void onReadable() = 0;
  // Called once, right before the handler destroys the socket.
  virtual void onDelete() {}

  // Asks the handler to call onDelete and destroy the socket once the current round of events has
  // been dispatched. Handler's thread only.
  void setCloseAndDelete() { closeAndDelete_ = true; }
  bool closeAndDelete() const { return closeAndDelete_; }

  // The handler that serves the socket; null until it was added to one.
  SocketHandler* handler() const { return handler_; }

 protected:
  // Takes ownership of `fd` (closing a descriptor held before).
  void attach(int fd);

 private:
  friend class SocketHandler;

  int fd_;
  SocketHandler* handler_ = nullptr;
  bool closeAndDelete_ = false;
};

}  // namespace platform::net
