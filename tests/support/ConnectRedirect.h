#pragma once

#include <cstdint>

// Sends this process's TCP connects to 127.0.0.1:`from` to 127.0.0.1:`to` instead, for code with
// its port built in (the plug-in's link to the main program, say) that a test runs against a
// server on a port of its own. To that code the connection still is one to `from`: the rows of
// /proc/net/tcp, as this process reads them through fopen, show the listening end of a
// connection to `to` as `from` (code that checks who listens finds the right owner).
//
// The interposed connect, fopen and fopen64 are defined in this file's object and must be
// exported by the program (link it with vindara_connect_redirect) so that the libraries it loads
// call them. Until redirectLoopbackPort is called they only hand the calls on. Any thread; set
// it before the connecting code runs.
namespace testing_support {

void redirectLoopbackPort(std::uint16_t from, std::uint16_t to);

}  // namespace testing_support
