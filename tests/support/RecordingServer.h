#pragma once

#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "ServiceEndpoint.h"

namespace testing_support {

// The service client's byte-exact tests' server: a loopback server that answers every request
// with one canned HTTP response (an empty SOAP answer until setResponse()) and keeps the raw
// bytes of each request. Any thread may change the answer and read the records.
class RecordingServer {
 public:
  RecordingServer();

  std::uint16_t port() const { return server_.port(); }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string url(const std::string& path = kServicePath) const { return server_.url(path); }

  // The whole HTTP response sent, as it is, to every following request.
  void setResponse(std::string raw);
  // Accept connections but never answer them.
  void setSilent();

  // The bytes of every request so far.
  std::vector<std::string> requests() const;
  // The last request, or an empty text when none came.
  std::string lastRequest() const;

 private:
  LoopbackServer server_;
};

}  // namespace testing_support
