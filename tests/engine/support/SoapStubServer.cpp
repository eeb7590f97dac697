#include "SoapStubServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace engine_test {
namespace {

constexpr const char* kEndpointVariable = "VDRA_SERVICE_ENDPOINT";

int boundLoopbackSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("bind");
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

std::string operationOf(const std::string& body) {
  const auto bodyTag = body.find("Body");
  if (bodyTag == std::string::npos) return "";
  const auto open = body.find('<', body.find('>', bodyTag));
  if (open == std::string::npos) return "";
  const auto end = body.find_first_of(" />", open);
  std::string name = body.substr(open + 1, end - open - 1);
  if (const auto colon = name.find(':'); colon != std::string::npos) name.erase(0, colon + 1);
  return name;
}

}  // namespace

SoapStubServer::SoapStubServer(Answer answer) : answer_(std::move(answer)) {
  listener_ = boundLoopbackSocket(port_);
  ::listen(listener_, 16);
  thread_ = std::thread(&SoapStubServer::serve, this);
}

SoapStubServer::~SoapStubServer() {
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

std::string SoapStubServer::endpoint() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/cgi-bin/varaveravudiv.cgi";
}

std::vector<SoapStubServer::Call> SoapStubServer::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> SoapStubServer::operations() const {
  std::vector<std::string> names;
  for (const auto& call : calls()) names.push_back(call.operation);
  return names;
}

std::string SoapStubServer::response(const std::string& operation, const std::string& fields) {
  return "<ns2:" + operation + "Response>" + fields + "</ns2:" + operation + "Response>";
}

void SoapStubServer::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    handle(connection);
    ::close(connection);
  }
}

void SoapStubServer::handle(int connection) {
  std::string request;
  std::size_t bodyStart = std::string::npos;
  std::size_t contentLength = 0;
  char buffer[4096];
  for (;;) {
    if (bodyStart != std::string::npos && request.size() >= bodyStart + contentLength) break;
    pollfd readable{connection, POLLIN, 0};
    if (::poll(&readable, 1, 5000) <= 0) return;
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
    if (bodyStart == std::string::npos) {
      const auto headerEnd = request.find("\r\n\r\n");
      if (headerEnd == std::string::npos) continue;
      bodyStart = headerEnd + 4;
      const auto lengthAt = request.find("Content-Length: ");
      if (lengthAt != std::string::npos && lengthAt < headerEnd) {
        contentLength = std::strtoul(request.c_str() + lengthAt + 16, nullptr, 10);
      }
    }
  }
  Call call{"", request.substr(bodyStart)};
  call.operation = operationOf(call.body);
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
  }
  const std::string inner = answer_(call);
  if (inner.empty()) return;
  const std::string envelope =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:ns2=\"urn:VindaraWebService\">"
      "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
      inner + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                            std::to_string(envelope.size()) + "\r\nConnection: close\r\n\r\n" + envelope;
  std::size_t sent = 0;
  while (sent < reply.size()) {
    const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

ScopedEndpoint::ScopedEndpoint(const std::string& endpoint) {
  if (const char* old = std::getenv(kEndpointVariable)) {
    old_ = old;
    hadOld_ = true;
  }
  setenv(kEndpointVariable, endpoint.c_str(), 1);
}

ScopedEndpoint::~ScopedEndpoint() {
  if (hadOld_) {
    setenv(kEndpointVariable, old_.c_str(), 1);
  } else {
    unsetenv(kEndpointVariable);
  }
}

std::string unreachableEndpoint() {
  int port = 0;
  const int fd = boundLoopbackSocket(port);  // bound, never listening: connections are refused
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(port) + "/cgi-bin/varaveravudiv.cgi";
}

}  // namespace engine_test
