#pragma once

#include <cstdint>

#include "platform/core/Mutex.h"

namespace Vdra {

class VdTcpSocket;

// The counted reference to one plug-in connection that capture contexts hold. Through it the
// Router asks whether a page is still current and sends the capture reply, while the Collector
// thread may close the connection at any time: both sides look at the connection only under the
// helper's mutex, and the connection tells the helper before it goes away.
//
// The reply is sent outside the mutex (a send may wait for room up to its patience, and the
// Collector must never wait for that in connectionGone()), through the helper's own copy of the
// connection's descriptor: the connection itself may be destroyed meanwhile. The copy is closed
// as soon as the connection is gone and no send is under way, so the peer sees the close then.
//
// Made by the connection and never deleted by anyone else: the last of connectionGone() and the
// release() of the last reference destroys it (exactly once, whichever comes last).
class VdraSocketHelper {
 public:
  // A helper for `connection`, holding no context reference yet.
  static VdraSocketHelper* create(VdTcpSocket* connection);

  VdraSocketHelper(const VdraSocketHelper&) = delete;
  VdraSocketHelper& operator=(const VdraSocketHelper&) = delete;

  // One more capture context holds the helper (Collector thread, for every context of a page).
  void addRef();

  // The connection goes away (Collector thread, once per connection). Destroys the helper when no
  // context holds it; afterwards the helper must not be touched by the connection. Never waits
  // for a reply being sent.
  void connectionGone();

  // True while the connection is open and its current page is `pageNumber`. Router thread.
  bool isPageCurrent(std::uint16_t pageNumber);

  // A context gives its reference back (Router thread, once per context that held it). With
  // `sendReply`, the capture reply for `pageNumber` goes to the plug-in when that page is still
  // the connection's current one. May destroy the helper.
  void release(std::uint16_t pageNumber, bool sendReply);

  // Contexts holding the helper now (for diagnostics and tests).
  int count();

 private:
  VdraSocketHelper(VdTcpSocket* connection, int fd) : connection_(connection), fd_(fd) {}
  ~VdraSocketHelper();

  // Closes the descriptor copy once the connection is gone and no reply is being sent.
  void closeFdWhenIdle() REQUIRES(mutex_);

  platform::Mutex mutex_;
  VdTcpSocket* connection_ GUARDED_BY(mutex_);  // null once the connection is gone
  int fd_ GUARDED_BY(mutex_);                   // the helper's copy of the descriptor; -1 once closed
  int count_ GUARDED_BY(mutex_) = 0;
  int sending_ GUARDED_BY(mutex_) = 0;  // replies being sent through fd_ right now
  bool gone_ GUARDED_BY(mutex_) = false;
};

}  // namespace Vdra
