#include "engine/listener/VdraSocketHelper.h"

#include <fcntl.h>
#include <unistd.h>

#include "Util/VdWireFormat.h"
#include "engine/listener/detail/VdTcpSocket.h"
#include "platform/core/Trace.h"
#include "platform/net/Send.h"

namespace Vdra {

VdraSocketHelper* VdraSocketHelper::create(VdTcpSocket* connection) {
  // A failed copy only means no reply can be sent: the plug-in then waits as for a stale page.
  const int fd = ::fcntl(connection->fd(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) platform::trace("VdraSocketHelper: descriptor not copied, no replies\n");
  // Owns itself: destroyed by the last of connectionGone() and release().
  return new VdraSocketHelper(connection, fd);
}

VdraSocketHelper::~VdraSocketHelper() {
  if (fd_ >= 0) ::close(fd_);
  platform::trace("VdraSocketHelper destroyed\n");
}

void VdraSocketHelper::closeFdWhenIdle() {
  if (!gone_ || sending_ > 0 || fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

void VdraSocketHelper::addRef() {
  platform::MutexLock lock(mutex_);
  ++count_;
}

int VdraSocketHelper::count() {
  platform::MutexLock lock(mutex_);
  return count_;
}

void VdraSocketHelper::connectionGone() {
  bool destroy = false;
  {
    platform::MutexLock lock(mutex_);
    connection_ = nullptr;
    destroy = count_ == 0;
    gone_ = true;
    closeFdWhenIdle();
  }
  if (destroy) delete this;
}

bool VdraSocketHelper::isPageCurrent(std::uint16_t pageNumber) {
  platform::MutexLock lock(mutex_);
  return connection_ != nullptr && connection_->IsPageValid(pageNumber);
}

void VdraSocketHelper::release(std::uint16_t pageNumber, bool sendReply) {
  // The reference is kept while sending: it keeps the helper, and so fd_, alive.
  int fd = -1;
  {
    platform::MutexLock lock(mutex_);
    if (sendReply && connection_ != nullptr && fd_ >= 0 && connection_->IsPageValid(pageNumber)) {
      fd = fd_;
      ++sending_;
    }
  }
  if (fd >= 0) {
    platform::trace("capture reply sending\n");
    if (!platform::net::sendAll(fd, encodeWireReply(pageNumber))) platform::trace("capture reply not sent\n");
  }
  bool destroy = false;
  {
    platform::MutexLock lock(mutex_);
    if (fd >= 0) --sending_;
    closeFdWhenIdle();
    --count_;
    // Decided under the mutex, so exactly one of connectionGone() and release() sees the end.
    destroy = gone_ && count_ == 0;
  }
  if (destroy) delete this;
}

}  // namespace Vdra
