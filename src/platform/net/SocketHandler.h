#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/net/detail/Socket.h"

namespace platform::net {

// Owns a set of sockets and serves them with a poll(2) loop: each call of select() waits for
// events, calls the sockets' hooks and then destroys the sockets marked close-and-delete (after
// their onDelete). One thread runs select() and owns the set; wake() may be called from any
// thread. Destroying the handler calls onDelete of every socket left and destroys it.
class SocketHandler {
 public:
  // At most this many sockets, listening sockets included.
  static constexpr std::size_t kMaxSockets = 64;

  SocketHandler();
  virtual ~SocketHandler();
  SocketHandler(const SocketHandler&) = delete;
  SocketHandler& operator=(const SocketHandler&) = delete;

  // Takes the socket over; it is served from the next select() on.
  void add(std::unique_ptr<Socket> socket);

  // Sockets held, including those marked for deletion that select() has not destroyed yet.
  std::size_t count() const { return sockets_.size(); }
  // Sockets held and not marked for deletion: what counts against kMaxSockets.
  std::size_t liveCount() const;

  // Waits at most `timeout` for events and dispatches them. Returns the number of sockets that
  // had events, 0 on time-out or wake-up, -1 when poll failed.
  int select(std::chrono::milliseconds timeout);

  // Ends the current (or next) wait of select() early. Any thread.
  void wake();

  // The handler's error log: one trace line per failure (`call` is the failed operation).
  virtual void logError(std::string_view call, int error, std::string_view text);

  // A connection arrived while kMaxSockets are live. Returns true when a socket was marked
  // close-and-delete to make room for it; the default makes none, and the new one is refused.
  virtual bool makeRoom() { return false; }

  // Calls onDelete of the sockets marked close-and-delete and destroys them. select() does this
  // after every round; the owner may call it between rounds. select()'s thread only.
  void destroyMarked();

 protected:
  // The sockets held, in the order they were added. select()'s thread only.
  const std::vector<std::unique_ptr<Socket>>& sockets() const { return sockets_; }

  // Calls onDelete of every socket and destroys it, as the destructor does; for derived handlers
  // whose sockets use the derived part. select()'s thread only.
  void closeAll();

 private:
  std::vector<std::unique_ptr<Socket>> sockets_;  // select()'s thread only
  int wakeFd_ = -1;                               // eventfd; written by wake()
};

}  // namespace platform::net
