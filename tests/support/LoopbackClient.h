#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

// The address 127.0.0.1:`port`; port 0 lets bind() choose one.
sockaddr_in loopbackAddress(std::uint16_t port = 0);

// A TCP connection to 127.0.0.1:`port` (blocking, close-on-exec), or -1 when none can be made.
// The caller closes it.
int connectToLoopback(std::uint16_t port);

// Writes all of `bytes` (no SIGPIPE); false when the connection fails first.
bool sendAll(int fd, std::string_view bytes);

// Sends `request` to 127.0.0.1:`port` and returns every byte the peer answers until it closes
// the connection; an empty text when no connection can be made.
std::string exchange(std::uint16_t port, std::string_view request);

}  // namespace testing_support
