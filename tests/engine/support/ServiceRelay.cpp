#include "ServiceRelay.h"

#include <cctype>

#include "ServiceProcess.h"

namespace engine_test {
namespace {

using testing_support::LoopbackHttpServer;

LoopbackHttpServer::Response relay(int port, const LoopbackHttpServer::Request& request) {
  std::string raw = request.method + " " + request.target + " HTTP/1.1\r\n";
  for (const auto& [name, value] : request.headers) {
    if (name != "connection") raw += name + ": " + value + "\r\n";
  }
  raw += "connection: close\r\n\r\n" + request.body;
  const std::string answer = testing_support::exchange(port, raw);

  LoopbackHttpServer::Response response;
  const std::size_t headEnd = answer.find("\r\n\r\n");
  if (answer.rfind("HTTP/1.", 0) != 0 || headEnd == std::string::npos || answer.size() < 12) {
    response.status = 502;
    return response;
  }
  response.status = std::stoi(answer.substr(9, 3));
  // The relay's server writes its own length and connection headers.
  for (std::size_t at = answer.find("\r\n") + 2; at < headEnd;) {
    const std::size_t end = answer.find("\r\n", at);
    const std::string line = answer.substr(at, end - at);
    at = end + 2;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "content-length" || lower == "connection") continue;
    std::size_t valueStart = colon + 1;
    while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
    response.headers.emplace_back(std::move(name), line.substr(valueStart));
  }
  response.body = answer.substr(headEnd + 4);
  return response;
}

// "ns2:advancedSearch" in "...<SOAP-ENV:Body ...><ns2:advancedSearch>..." gives "advancedSearch".
std::string operationOf(const std::string& body) {
  const std::size_t bodyTag = body.find("Body");
  const std::size_t open = body.find('<', body.find('>', bodyTag));
  if (bodyTag == std::string::npos || open == std::string::npos) return "";
  const std::size_t end = body.find_first_of(" />", open);
  std::string name = body.substr(open + 1, end - open - 1);
  const std::size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace

ServiceRelay::ServiceRelay(int servicePort)
    : server_([servicePort](const LoopbackHttpServer::Request& request) {
        return relay(servicePort, request);
      }) {}

std::string ServiceRelay::endpoint() const { return server_.baseUrl() + "/cgi-bin/varaveravudiv.cgi"; }

std::vector<std::string> ServiceRelay::operations(std::size_t from) const {
  std::vector<std::string> names;
  const auto requests = server_.requests();
  for (std::size_t i = from; i < requests.size(); ++i) names.push_back(operationOf(requests[i].body));
  return names;
}

}  // namespace engine_test
