// The interposed connect of the test host: connections to one loopback port reach another, and
// the plug-in's check of who listens still finds the listener under the port it dialled.
#include "ConnectRedirect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LoopbackClient.h"
#include "platform/core/FileIo.h"
#include "plugin/explorer/CoreSocket.h"

namespace {

using platform::UniqueFd;

std::uint16_t portOf(int fd, bool peer = false) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if ((peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size)
            : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size)) != 0)
    return 0;
  return ntohs(address.sin_port);
}

struct Listener {
  UniqueFd fd{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  std::uint16_t port = 0;
  Listener() {
    const sockaddr_in address = testing_support::loopbackAddress(0);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(fd.get(), 4) == 0)
      port = portOf(fd.get());
  }
  // Whether a connection waits to be accepted.
  bool pending() const {
    pollfd waiting{fd.get(), POLLIN, 0};
    return ::poll(&waiting, 1, 0) == 1;
  }
};

UniqueFd connectTo(std::uint16_t port) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const sockaddr_in address = testing_support::loopbackAddress(port);
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return UniqueFd();
  return fd;
}

std::string connectionTable() {
  std::ifstream in("/proc/net/tcp");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConnectRedirect : public testing::Test {
 protected:
  void TearDown() override { testing_support::redirectLoopbackPort(0, 0); }
  Listener dialled;  // where the code believes it connects
  Listener actual;   // where the test listens
  Listener other;
};

TEST_F(ConnectRedirect, OnlyTheRedirectedPortGoesElsewhere) {
  ASSERT_NE(dialled.port, 0);
  ASSERT_NE(actual.port, 0);
  ASSERT_NE(other.port, 0);

  // Nothing is redirected before the call.
  UniqueFd before = connectTo(dialled.port);
  ASSERT_TRUE(before);
  EXPECT_EQ(portOf(before.get(), true), dialled.port);

  testing_support::redirectLoopbackPort(dialled.port, actual.port);
  UniqueFd redirected = connectTo(dialled.port);
  ASSERT_TRUE(redirected);
  EXPECT_EQ(portOf(redirected.get(), true), actual.port);
  EXPECT_TRUE(actual.pending());
  UniqueFd unaffected = connectTo(other.port);
  ASSERT_TRUE(unaffected);
  EXPECT_EQ(portOf(unaffected.get(), true), other.port);

  // The plug-in's owner check reads the table through the process's fopen: the connection's
  // listening end shows the dialled port, and it is ours.
  const std::string table = connectionTable();
  const std::uint16_t client = portOf(redirected.get());
  EXPECT_EQ(vdrabar::listenerOwner(table, dialled.port, client), ::geteuid());
  EXPECT_EQ(vdrabar::listenerOwner(table, actual.port, client), std::nullopt);
  // The unaffected connection's row stays as it is.
  EXPECT_EQ(vdrabar::listenerOwner(table, other.port, portOf(unaffected.get())), ::geteuid());

  testing_support::redirectLoopbackPort(0, 0);
  UniqueFd after = connectTo(dialled.port);
  ASSERT_TRUE(after);
  EXPECT_EQ(portOf(after.get(), true), dialled.port);
  EXPECT_EQ(vdrabar::listenerOwner(connectionTable(), actual.port, client), ::geteuid());
}

}  // namespace
