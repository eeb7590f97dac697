#include "platform/net/detail/Socket.h"

#include <unistd.h>

namespace platform::net {

Socket::~Socket() {
  if (fd_ >= 0) ::close(fd_);
}

void Socket::attach(int fd) {
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

}  // namespace platform::net
