#include "RecordingServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testing_support {
namespace {

int listenOnLoopback(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 16) != 0) {
    ::close(fd);
    throw std::runtime_error("bind/listen");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

// Reads one HTTP request: the header up to the empty line, then Content-Length bytes. Stops
// early when the peer closes or stalls for two seconds.
std::string readRequest(int fd) {
  std::string data;
  std::size_t wanted = std::string::npos;
  char buffer[65536];
  while (wanted == std::string::npos || data.size() < wanted) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) break;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
    const std::size_t end = data.find("\r\n\r\n");
    if (wanted == std::string::npos && end != std::string::npos) {
      std::size_t length = 0;
      const std::size_t field = data.find("Content-Length: ");
      if (field != std::string::npos && field < end) {
        length = std::strtoul(data.c_str() + field + 16, nullptr, 10);
      }
      wanted = end + 4 + length;
    }
  }
  return data;
}

}  // namespace

RecordingServer::RecordingServer() {
  listener_ = listenOnLoopback(&port_);
  response_ = httpResponse(soapEnvelope(""));
  thread_ = std::thread([this] { run(); });
}

RecordingServer::~RecordingServer() {
  stop_ = true;
  thread_.join();
  for (int fd : held_) ::close(fd);
  ::close(listener_);
}

std::string RecordingServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void RecordingServer::setResponse(std::string raw) {
  std::lock_guard lock(mutex_);
  response_ = std::move(raw);
}

std::vector<std::string> RecordingServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string RecordingServer::lastRequest() const {
  std::lock_guard lock(mutex_);
  return requests_.empty() ? std::string() : requests_.back();
}

void RecordingServer::run() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) serve(connection);
  }
}

void RecordingServer::serve(int connection) {
  if (silent_) {
    held_.push_back(connection);
    return;
  }
  std::string request = readRequest(connection);
  std::string response;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
    response = response_;
  }
  std::size_t sent = 0;
  while (sent < response.size()) {
    const ssize_t n = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(connection, SHUT_WR);
  ::close(connection);
}

int closedPort() {
  int port = 0;
  ::close(listenOnLoopback(&port));
  return port;
}

std::string httpResponse(const std::string& body, const std::string& status) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string soapEnvelope(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:ns2=\"urn:VindaraWebService\"><SOAP-ENV:Body>" +
         body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

}  // namespace testing_support
