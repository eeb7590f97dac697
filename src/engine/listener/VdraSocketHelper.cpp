#include "engine/listener/VdraSocketHelper.h"

#include "engine/listener/VdTcpSocket.h"
#include "platform/core/Trace.h"

namespace Vdra {

VdraSocketHelper* VdraSocketHelper::create(VdTcpSocket* connection) {
  // Owns itself: destroyed by the last of connectionGone() and release().
  return new VdraSocketHelper(connection);
}

VdraSocketHelper::~VdraSocketHelper() { platform::trace("VdraSocketHelper destroyed\n"); }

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
  }
  if (destroy) delete this;
}

bool VdraSocketHelper::isPageCurrent(std::uint16_t pageNumber) {
  platform::MutexLock lock(mutex_);
  return connection_ != nullptr && connection_->IsPageValid(pageNumber);
}

void VdraSocketHelper::release(std::uint16_t pageNumber, bool sendReply) {
  bool destroy = false;
  {
    platform::MutexLock lock(mutex_);
    --count_;
    if (sendReply && connection_ != nullptr) connection_->CreateTmpl(pageNumber, true);
    // Decided under the mutex, so exactly one of connectionGone() and release() sees the end.
    destroy = gone_ && count_ == 0;
  }
  if (destroy) delete this;
}

}  // namespace Vdra
