#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace engine_test {

// A loopback relay in front of a running service: each request goes on to the service at
// 127.0.0.1:`servicePort` (asked to close the connection after its answer) and the service's
// answer comes back byte for byte (502 when the service does not answer). The relay records
// the operation of every request, so a test sees which calls the program made, and in which
// order, while the real service answers them. Requests are relayed one at a time on the
// relay's own thread.
class ServiceRelay {
 public:
  explicit ServiceRelay(std::uint16_t servicePort);

  // The service address to put into VDRA_SERVICE_ENDPOINT.
  std::string endpoint() const;
  // The operations (the first element inside each SOAP Body, without its prefix) of the
  // requests relayed so far, from the `from`-th on.
  std::vector<std::string> operations(std::size_t from = 0) const;
  // The SOAP envelopes of the same requests, for a look at what a call carried.
  std::vector<std::string> envelopes(std::size_t from = 0) const;

 private:
  testing_support::LoopbackServer server_;
};

}  // namespace engine_test
