#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace testing_support {

// The online service's stand-in where a test must see exactly which calls were made, or needs
// answers the reference service never gives: a loopback server whose handler records each
// call's operation (the name of the first element inside the SOAP Body) and answers 200 with the
// envelope around the text that `answer` returns for it, or closes the connection unanswered when
// that text is empty. `answer` runs on the server's thread.
class SoapStubServer {
 public:
  struct Call {
    std::string operation;
    std::string body;
  };
  // The XML inside the SOAP Body for a call, or "" to drop the connection unanswered.
  using Answer = std::function<std::string(const Call& call)>;

  explicit SoapStubServer(Answer answer);

  // The service address to put into VDRA_SERVICE_ENDPOINT.
  std::string endpoint() const;
  std::vector<Call> calls() const;
  std::vector<std::string> operations() const;

  // "<ns2:opResponse>" + fields + "</ns2:opResponse>".
  static std::string response(const std::string& operation, const std::string& fields);

 private:
  LoopbackServer server_;
};

}  // namespace testing_support
