#pragma once

#include <cstdint>

#include "platform/core/Mutex.h"

namespace Vdra {

class VdTcpSocket;

// The counted reference to one plug-in connection that capture contexts hold. Through it the
// Router asks whether a page is still current and sends the capture reply, while the Collector
// thread may close the connection at any time: both sides use the connection only under the
// helper's mutex, and the connection tells the helper before it goes away.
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
  // context holds it; afterwards the helper must not be touched by the connection.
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
  explicit VdraSocketHelper(VdTcpSocket* connection) : connection_(connection) {}
  ~VdraSocketHelper();

  platform::Mutex mutex_;
  VdTcpSocket* connection_ GUARDED_BY(mutex_);  // null once the connection is gone
  int count_ GUARDED_BY(mutex_) = 0;
  bool gone_ GUARDED_BY(mutex_) = false;
};

}  // namespace Vdra
