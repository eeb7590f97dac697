#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "LoopbackClient.h"

namespace testing_support {
namespace {

constexpr int kPatienceMs = 5000;  // how long a request may stall before it is given up

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// A TCP socket bound to `address` (127.0.0.1 by default) on a port of the system's choosing;
// throws when there is none.
int boundLoopbackSocket(std::uint16_t& port, const std::string& address = "127.0.0.1") {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("loopback server: no socket");
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  socklen_t length = sizeof bound;
  if (::inet_pton(AF_INET, address.c_str(), &bound.sin_addr) != 1 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("loopback server: cannot bind");
  }
  port = ntohs(bound.sin_port);
  return fd;
}

// Fills method, target, headers from the head that ends at `headerEnd`; returns the
// Content-Length (0 when absent or unreadable).
std::size_t parseHead(const std::string& data, std::size_t headerEnd, LoopbackServer::Request& request) {
  const std::size_t lineEnd = data.find("\r\n");
  const std::string requestLine = data.substr(0, lineEnd);
  const std::size_t firstSpace = requestLine.find(' ');
  const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
  request.method = requestLine.substr(0, firstSpace);
  if (firstSpace != std::string::npos) {
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  }
  for (std::size_t lineStart = lineEnd + 2; lineStart < headerEnd;) {
    const std::size_t end = data.find("\r\n", lineStart);
    const std::string line = data.substr(lineStart, end - lineStart);
    if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
      const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
      request.headers[lower(line.substr(0, colon))] =
          valueStart == std::string::npos ? std::string() : line.substr(valueStart);
    }
    lineStart = end + 2;
  }
  const auto length = request.headers.find("content-length");
  return length == request.headers.end() ? 0 : std::strtoul(length->second.c_str(), nullptr, 10);
}

}  // namespace

std::string httpMessage(const std::string& status, const HttpHeaders& headers, const std::string& body) {
  std::string message = "HTTP/1.1 " + status + "\r\n";
  for (const auto& [name, value] : headers) message += name + ": " + value + "\r\n";
  message += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  return message + body;
}

LoopbackServer::Reply::Reply(const Response& response)
    : Reply(Kind::Send, httpMessage(std::to_string(response.status) + " " + reason(response.status),
                                    response.headers, response.body)) {}

LoopbackServer::Reply LoopbackServer::Reply::bytes(std::string raw) { return {Kind::Send, std::move(raw)}; }
LoopbackServer::Reply LoopbackServer::Reply::close() { return {Kind::Close, ""}; }
LoopbackServer::Reply LoopbackServer::Reply::hold() { return {Kind::Hold, ""}; }

LoopbackServer::LoopbackServer(Handler handler, std::string address)
    : address_(std::move(address)), handler_(std::move(handler)) {
  listener_ = boundLoopbackSocket(port_, address_);
  if (::listen(listener_, 16) != 0 || ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
    ::close(listener_);
    throw std::runtime_error("loopback server: cannot listen");
  }
  thread_ = std::thread(&LoopbackServer::serve, this);
}

LoopbackServer::~LoopbackServer() {
  (void)!::write(wakePipe_[1], "x", 1);
  thread_.join();
  for (const int fd : held_) ::close(fd);
  ::close(listener_);
  ::close(wakePipe_[0]);
  ::close(wakePipe_[1]);
}

void LoopbackServer::setHandler(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://" + address_ + ":" + std::to_string(port_) + path;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackServer::serve() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Request request;
    if (!readRequest(connection, request)) {
      ::close(connection);
      continue;
    }
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      handler = handler_;
    }
    reply(connection, handler(request));
  }
}

// False when the peer closes or stalls before the request is whole, or the server stops.
bool LoopbackServer::readRequest(int connection, Request& request) const {
  std::string& data = request.raw;
  std::size_t headerEnd = std::string::npos;
  std::size_t wanted = std::string::npos;  // head and body, once the head is in
  char buffer[65536];
  while (wanted == std::string::npos || data.size() < wanted) {
    pollfd fds[2] = {{connection, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    const int ready = ::poll(fds, 2, kPatienceMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || fds[1].revents != 0) return false;
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(got));
    if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      wanted = headerEnd + 4 + parseHead(data, headerEnd, request);
    }
  }
  request.body = data.substr(headerEnd + 4, wanted - headerEnd - 4);
  return true;
}

void LoopbackServer::reply(int connection, const Reply& reply) {
  switch (reply.kind_) {
    case Reply::Kind::Hold:
      held_.push_back(connection);
      return;
    case Reply::Kind::Send:
      sendAll(connection, reply.bytes_);
      ::shutdown(connection, SHUT_WR);  // the end of the answer, for clients that read until it
      break;
    case Reply::Kind::Close:
      break;
  }
  ::close(connection);
}

std::uint16_t closedPort() {
  std::uint16_t port = 0;
  ::close(boundLoopbackSocket(port));
  return port;
}

}  // namespace testing_support
