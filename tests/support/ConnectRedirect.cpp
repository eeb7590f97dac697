#include "ConnectRedirect.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// from << 16 | to; 0 while nothing is redirected.
std::atomic<std::uint32_t> redirect{0};

using ConnectFunction = int (*)(int, const sockaddr*, socklen_t);
using FopenFunction = FILE* (*)(const char*, const char*);

}  // namespace

// A sanitizer's runtime has these in the program; calling them keeps its own bookkeeping.
extern "C" int __interceptor_connect(int, const sockaddr*, socklen_t) __attribute__((weak));
extern "C" FILE* __interceptor_fopen(const char*, const char*) __attribute__((weak));
extern "C" FILE* __interceptor_fopen64(const char*, const char*) __attribute__((weak));

namespace {

ConnectFunction realConnect() {
  static const ConnectFunction function =
      __interceptor_connect ? __interceptor_connect
                            : reinterpret_cast<ConnectFunction>(::dlsym(RTLD_NEXT, "connect"));
  return function;
}

FopenFunction realFopen(bool large) {
  static const FopenFunction plain = __interceptor_fopen
                                         ? __interceptor_fopen
                                         : reinterpret_cast<FopenFunction>(::dlsym(RTLD_NEXT, "fopen"));
  static const FopenFunction wide = __interceptor_fopen64
                                        ? __interceptor_fopen64
                                        : reinterpret_cast<FopenFunction>(::dlsym(RTLD_NEXT, "fopen64"));
  return large ? wide : plain;
}

std::string loopbackColumn(std::uint16_t port) {
  char text[16];
  std::snprintf(text, sizeof text, "0100007F:%04X", port);
  return text;
}

// /proc/net/tcp with the local address 127.0.0.1:`to` written as 127.0.0.1:`from` (the second
// column; both have the same width), as a stream of its own. Null when it cannot be read.
FILE* rewrittenConnectionTable(bool large, std::uint16_t from, std::uint16_t to) {
  FILE* real = realFopen(large)("/proc/net/tcp", "r");
  if (!real) return nullptr;
  std::string table;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, real)) > 0;) table.append(buffer, n);
  std::fclose(real);
  const std::string target = loopbackColumn(to);
  const std::string shown = loopbackColumn(from);
  for (std::size_t line = 0; line < table.size();) {
    std::size_t end = table.find('\n', line);
    if (end == std::string::npos) end = table.size();
    // "  sl  local_address rem_address ...": the local address is the second field.
    std::size_t field = table.find_first_not_of(' ', line);
    field = field < end ? table.find(' ', field) : end;
    field = field < end ? table.find_first_not_of(' ', field) : end;
    if (field < end && table.compare(field, target.size(), target) == 0)
      table.replace(field, shown.size(), shown);
    line = end + 1;
  }
  const int fd = ::memfd_create("tcp", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (::write(fd, table.data(), table.size()) != static_cast<ssize_t>(table.size()) ||
      ::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return nullptr;
  }
  FILE* stream = ::fdopen(fd, "r");
  if (!stream) ::close(fd);
  return stream;
}

FILE* openFile(bool large, const char* path, const char* mode) {
  const std::uint32_t ports = redirect.load();
  if (ports != 0 && path && mode && mode[0] == 'r' && std::string_view(path) == "/proc/net/tcp")
    return rewrittenConnectionTable(large, static_cast<std::uint16_t>(ports >> 16),
                                    static_cast<std::uint16_t>(ports));
  return realFopen(large)(path, mode);
}

}  // namespace

extern "C" {

int connect(int fd, const sockaddr* address, socklen_t length) {
  const std::uint32_t ports = redirect.load();
  sockaddr_in redirected{};
  if (ports != 0 && address && length >= sizeof redirected && address->sa_family == AF_INET) {
    std::memcpy(&redirected, address, sizeof redirected);
    if (redirected.sin_addr.s_addr == htonl(INADDR_LOOPBACK) && ntohs(redirected.sin_port) == (ports >> 16)) {
      redirected.sin_port = htons(static_cast<std::uint16_t>(ports));
      return realConnect()(fd, reinterpret_cast<const sockaddr*>(&redirected), sizeof redirected);
    }
  }
  return realConnect()(fd, address, length);
}

FILE* fopen(const char* path, const char* mode) { return openFile(false, path, mode); }
FILE* fopen64(const char* path, const char* mode) { return openFile(true, path, mode); }

}  // extern "C"

namespace testing_support {

void redirectLoopbackPort(std::uint16_t from, std::uint16_t to) {
  redirect.store(from == 0 || to == 0 ? 0 : (static_cast<std::uint32_t>(from) << 16 | to));
}

}  // namespace testing_support
