#pragma once

#include <chrono>
#include <string_view>

namespace platform::net {

// Writes all of `bytes` to the connected socket `fd`, never raising SIGPIPE. While the socket's
// send buffer is full it waits for room, at most `patience` in all. Returns false when not
// everything was written. Any thread; the caller keeps `fd` open for the call.
bool sendAll(int fd, std::string_view bytes,
             std::chrono::milliseconds patience = std::chrono::milliseconds(1000));

}  // namespace platform::net
