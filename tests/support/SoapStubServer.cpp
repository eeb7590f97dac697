#include "SoapStubServer.h"

#include "ServiceEndpoint.h"
#include "SoapTexts.h"

namespace testing_support {
namespace {

SoapStubServer::Call callOf(const LoopbackServer::Request& request) {
  return {soapOperation(request.body), request.body};
}

}  // namespace

SoapStubServer::SoapStubServer(Answer answer)
    : server_([answer = std::move(answer)](const LoopbackServer::Request& request) -> LoopbackServer::Reply {
        const std::string inner = answer(callOf(request));
        if (inner.empty()) return LoopbackServer::Reply::close();
        return LoopbackServer::Reply::bytes(httpResponse(requestEnvelope(inner)));
      }) {}

std::string SoapStubServer::endpoint() const { return server_.url(kServicePath); }

std::vector<SoapStubServer::Call> SoapStubServer::calls() const {
  std::vector<Call> calls;
  for (const auto& request : server_.requests()) calls.push_back(callOf(request));
  return calls;
}

std::vector<std::string> SoapStubServer::operations() const {
  std::vector<std::string> names;
  for (const auto& call : calls()) names.push_back(call.operation);
  return names;
}

std::string SoapStubServer::response(const std::string& operation, const std::string& fields) {
  return "<ns2:" + operation + "Response>" + fields + "</ns2:" + operation + "Response>";
}

}  // namespace testing_support
