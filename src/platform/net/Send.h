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

namespace platform::net {

// Writes all of `bytes` to the connected socket `fd`, never raising SIGPIPE. While the socket's
// send buffer is full it waits up to `wait` for room and tries again; a wait after which the
// write still made no progress counts as a stall, and `stalls` stalls in a row give up (a peer
// that stopped reading). Any progress starts the count again, so a slow reader gets everything.
// Returns false when not everything was written. Any thread.
bool sendAllUnlessStalled(int fd, std::string_view bytes, std::chrono::milliseconds wait, int stalls);

}  // namespace platform::net
