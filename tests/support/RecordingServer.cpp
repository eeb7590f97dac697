#include "RecordingServer.h"

#include "SoapTexts.h"

namespace testing_support {

RecordingServer::RecordingServer()
    : server_([answer = LoopbackServer::Reply::bytes(httpResponse(soapEnvelope("")))](
                  const LoopbackServer::Request&) { return answer; }) {}

void RecordingServer::setResponse(std::string raw) {
  server_.setHandler([answer = LoopbackServer::Reply::bytes(std::move(raw))](const LoopbackServer::Request&) {
    return answer;
  });
}

void RecordingServer::setSilent() {
  server_.setHandler([](const LoopbackServer::Request&) { return LoopbackServer::Reply::hold(); });
}

std::vector<std::string> RecordingServer::requests() const {
  std::vector<std::string> raw;
  for (auto& request : server_.requests()) raw.push_back(std::move(request.raw));
  return raw;
}

std::string RecordingServer::lastRequest() const {
  const auto all = server_.requests();
  return all.empty() ? std::string() : all.back().raw;
}

}  // namespace testing_support
