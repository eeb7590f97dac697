#pragma once

#include <cstddef>
#include <string_view>

// The front end's reading of an HTTP request head: just enough to know how many body bytes
// belong to the request. The SOAP runtime parses the head again, in full, on a worker.
namespace vdrasvc {

struct RequestHead {
  // 0 when the head can be served; else the HTTP status to refuse it with.
  int refusal = 0;
  // The body's length by Content-Length (0 when a request that may have no body names none).
  unsigned long long bodyLength = 0;
  bool expectContinue = false;  // "Expect: 100-continue": the peer waits for a go-ahead
};

// Reads `head` (request line and header lines, up to and without the empty line). A POST needs
// one Content-Length (411 without, or with only a Transfer-Encoding); a malformed value, two
// different values or a Transfer-Encoding beside it give 400; a body over `maxBody` 413.
RequestHead readRequestHead(std::string_view head, unsigned long long maxBody);

// The fixed answer for a refusal status (411, 400, 413, 408, 503): a short plain text.
std::string_view refusalResponse(int status);

}  // namespace vdrasvc
