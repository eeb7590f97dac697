#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "LoopbackHttpServer.h"

namespace engine_test {

// A loopback relay in front of a running service: each request goes on unchanged to the
// service at 127.0.0.1:`servicePort` and the service's answer comes back (502 when the service
// does not answer). The relay records the operation of every request, so a test sees which
// calls the program made, and in which order, while the real service answers them. Requests
// are relayed one at a time on the relay's own thread.
class ServiceRelay {
 public:
  explicit ServiceRelay(int servicePort);

  // The service address to put into VDRA_SERVICE_ENDPOINT.
  std::string endpoint() const;
  // The operations (the first element inside each SOAP Body, without its prefix) of the
  // requests relayed so far, from the `from`-th on.
  std::vector<std::string> operations(std::size_t from = 0) const;

 private:
  testing_support::LoopbackHttpServer server_;
};

}  // namespace engine_test
