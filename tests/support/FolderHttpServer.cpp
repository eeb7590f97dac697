#include "FolderHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testing_support {
namespace {

bool sendAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t sent = ::send(fd, data, length, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    length -= static_cast<std::size_t>(sent);
  }
  return true;
}

}  // namespace

FolderHttpServer::FolderHttpServer(std::filesystem::path folder) : folder_(std::move(folder)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot start the test HTTP server");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

FolderHttpServer::~FolderHttpServer() {
  (void)!::write(wakePipe_[1], "x", 1);
  thread_.join();
  ::close(listener_);
  ::close(wakePipe_[0]);
  ::close(wakePipe_[1]);
}

std::string FolderHttpServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/updates";
}

std::vector<std::string> FolderHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void FolderHttpServer::serve() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    answer(connection);
    ::close(connection);
  }
}

void FolderHttpServer::answer(int connection) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  const std::size_t firstBlank = request.find(' ');
  const std::size_t secondBlank = request.find(' ', firstBlank + 1);
  if (firstBlank == std::string::npos || secondBlank == std::string::npos) return;
  const std::string method = request.substr(0, firstBlank);
  const std::string target = request.substr(firstBlank + 1, secondBlank - firstBlank - 1);
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(target);
  }

  // "/<any folder>/<name>": a single file name, nothing that climbs out of the folder.
  const std::size_t nameStart = target.find('/', 1);
  const std::string name = nameStart == std::string::npos ? "" : target.substr(nameStart + 1);
  int file = -1;
  if (method == "GET" && !name.empty() && name.find('/') == std::string::npos && name != ".." && name != ".") {
    file = ::open((folder_ / name).c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (file < 0) {
    static constexpr char kNotFound[] =
        "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
    sendAll(connection, kNotFound, sizeof kNotFound - 1);
    return;
  }
  const off_t size = ::lseek(file, 0, SEEK_END);
  ::lseek(file, 0, SEEK_SET);
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                           std::to_string(size) + "\r\nConnection: close\r\n\r\n";
  bool ok = sendAll(connection, head.data(), head.size());
  static thread_local char chunk[1 << 18];
  while (ok) {
    const ssize_t got = ::read(file, chunk, sizeof chunk);
    if (got <= 0) break;
    ok = sendAll(connection, chunk, static_cast<std::size_t>(got));
  }
  ::close(file);
}

}  // namespace testing_support
