#include "ServiceRelay.h"

#include "LoopbackClient.h"
#include "ServiceEndpoint.h"
#include "SoapTexts.h"

namespace engine_test {
namespace {

using testing_support::LoopbackServer;

LoopbackServer::Reply relay(std::uint16_t port, const LoopbackServer::Request& request) {
  // The relay answers one request per connection and reads the service's answer until the
  // service closes, so the request goes on with "connection: close" in place of its own.
  std::string raw = request.method + " " + request.target + " HTTP/1.1\r\n";
  for (const auto& [name, value] : request.headers) {
    if (name != "connection") raw += name + ": " + value + "\r\n";
  }
  raw += "connection: close\r\n\r\n" + request.body;
  std::string answer = testing_support::exchange(port, raw);
  if (answer.rfind("HTTP/1.", 0) != 0 || answer.find("\r\n\r\n") == std::string::npos) {
    return LoopbackServer::Response{502, "", {}};
  }
  return LoopbackServer::Reply::bytes(std::move(answer));
}

}  // namespace

ServiceRelay::ServiceRelay(std::uint16_t servicePort)
    : server_([servicePort](const LoopbackServer::Request& request) { return relay(servicePort, request); }) {
}

std::string ServiceRelay::endpoint() const { return server_.url(testing_support::kServicePath); }

std::vector<std::string> ServiceRelay::operations(std::size_t from) const {
  std::vector<std::string> names;
  const auto requests = server_.requests();
  for (std::size_t i = from; i < requests.size(); ++i)
    names.push_back(testing_support::soapOperation(requests[i].body));
  return names;
}

std::vector<std::string> ServiceRelay::envelopes(std::size_t from) const {
  std::vector<std::string> bodies;
  const auto requests = server_.requests();
  for (std::size_t i = from; i < requests.size(); ++i) bodies.push_back(requests[i].body);
  return bodies;
}

}  // namespace engine_test
