// The bar against a hand-written server on 127.0.0.1:8888: greetings the listener never sends,
// a reply in pieces, a peer that stops reading, and a listener of another user.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <future>

#include "BarFixture.h"
#include "LoopbackClient.h"
#include "Util/VdWireFormat.h"

namespace bar_test {
namespace {

// Reads nothing until the test is `done`: the bar's close may stay queued behind its unsent bytes.
void holdUntilDone(const std::atomic<bool>& done) {
  while (!done) std::this_thread::sleep_for(20ms);
}

// Reads and drops everything until the bar closes its end.
void drainUntilClosed(int fd) {
  char buffer[4096];
  while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
  }
}

void sendBytes(int fd, std::string_view bytes) { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

std::string readExactly(int fd, std::size_t count) {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::recv(fd, bytes.data() + got, count - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

const std::string kGreeting(Vdra::kWireGreeting);

struct GreetingCase {
  const char* name;
  std::function<void(int)> greet;
  bool accepted;
};

class RawServerTest : public BarTest {};

TEST_F(RawServerTest, GreetingDecidesWhetherTheWindowIsFollowed) {
  const GreetingCase cases[] = {
      {"split in two",
       [](int fd) {
         sendBytes(fd, kGreeting.substr(0, 9));
         std::this_thread::sleep_for(100ms);
         sendBytes(fd, kGreeting.substr(9));
       },
       true},
      {"another program's", [](int fd) { sendBytes(fd, "Vindara Detector v2.0\n"); }, false},
      {"with more after it", [](int fd) { sendBytes(fd, kGreeting + std::string(1, '\0')); }, false},
      {"never finished (ten seconds)", [](int fd) { sendBytes(fd, kGreeting.substr(0, 10)); }, false},
  };
  for (const GreetingCase& greeting : cases) {
    SCOPED_TRACE(greeting.name);
    RawServer server([&](int fd) {
      greeting.greet(fd);
      drainUntilClosed(fd);
    });
    ASSERT_TRUE(server.listening());
    auto window = openWindow("w");
    EXPECT_EQ(connected(*window), greeting.accepted);
    EXPECT_EQ(followers(*window), greeting.accepted ? 1u : 0u);
    window->close();
  }
}

TEST_F(RawServerTest, PendIsTenBytesAndAReplyInTwoPiecesEntersCaptureModeOnce) {
  std::promise<std::string> pend;
  RawServer server([&](int fd) {
    sendBytes(fd, kGreeting);
    pend.set_value(readExactly(fd, 10));
    sendBytes(fd, Vdra::encodeWireReply(0));  // for a page the user left
    const std::string reply = Vdra::encodeWireReply(1);
    sendBytes(fd, reply.substr(0, 3));
    std::this_thread::sleep_for(100ms);
    sendBytes(fd, reply.substr(3));
    drainUntilClosed(fd);
  });
  ASSERT_TRUE(server.listening());
  auto window = openWindow("w");
  ASSERT_TRUE(connected(*window));
  // The clock stays at 0: the reply comes before the setup timer, so the bar finds the page's
  // set_buttons when it needs it.
  window->navigate(page("http://shop.example/a", "A"));
  EXPECT_EQ(hex(pend.get_future().get()), "50 45 4E 44 01 00 00 00 00 00");
  ASSERT_TRUE(window->record().waitForLine("script set_buttons()"));
  window->settle();
  EXPECT_EQ(window->record().linesStartingWith("script set_buttons").size(), 1u);
  EXPECT_TRUE(connected(*window));
}

TEST_F(RawServerTest, PeerThatNeverReadsCostsTheMessageAndFreesTheWindow) {
  std::atomic<bool> done{false};
  RawServer server([&](int fd) {
    sendBytes(fd, kGreeting);
    holdUntilDone(done);
  });
  ASSERT_TRUE(server.listening());
  auto window = openWindow("w");
  ASSERT_TRUE(connected(*window));
  // The call returns: the window's thread is not held for ever.
  external(*window, "SendTmpl", {std::string(16u << 20, 'x')});
  EXPECT_FALSE(connected(*window));
  EXPECT_EQ(followers(*window), 1u);
  done = true;
}

TEST_F(RawServerTest, ListenerOfAnotherUserCountsAsAWrongGreeting) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  ASSERT_TRUE(portIsFree());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only system calls from here: another user's listener with the right greeting.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = testing_support::loopbackAddress(kPort);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
      ::_exit(3);
    if (::write(ready[1], "x", 1) != 1) ::_exit(4);
    const int connection = ::accept(fd, nullptr, nullptr);
    (void)::send(connection, kGreeting.data(), kGreeting.size(), MSG_NOSIGNAL);
    char byte;
    while (::recv(connection, &byte, 1, 0) > 0) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other user's listener did not start";
  ::close(ready[0]);
  auto window = openWindow("w");
  EXPECT_FALSE(connected(*window));
  EXPECT_EQ(followers(*window), 0u);
  window->close();
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace bar_test
