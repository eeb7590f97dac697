// The poll socket layer on loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "LoopbackClient.h"
#include "platform/net/ListenSocket.h"
#include "platform/net/SocketHandler.h"
#include "platform/net/TcpSocket.h"

namespace {

using namespace std::chrono_literals;

struct Events {
  int accepted = 0;
  int deleted = 0;
  std::string received;
  platform::net::TcpSocket* last = nullptr;
};

// Greets, collects what it reads and closes itself when the peer does.
class RecordingConnection : public platform::net::TcpSocket {
 public:
  RecordingConnection(int fd, Events& events) : TcpSocket(fd), events_(events) {}
  void onAccept() override {
    ++events_.accepted;
    events_.last = this;
    send("hello");
  }
  void onRead() override {
    char buffer[64];
    const ssize_t got = receive(buffer, sizeof buffer);
    if (got == kWouldBlock) return;
    if (got <= 0) {
      setConnected(false);
      setCloseAndDelete();
      return;
    }
    events_.received.append(buffer, static_cast<std::size_t>(got));
  }
  void onDelete() override { ++events_.deleted; }

 private:
  Events& events_;
};

std::unique_ptr<platform::net::ListenSocket> listener(Events& events) {
  return std::make_unique<platform::net::ListenSocket>(
      [&events](int fd) { return std::make_unique<RecordingConnection>(fd, events); });
}

// Runs select() until `done` holds, at most a few seconds.
template <typename Done>
bool pump(platform::net::SocketHandler& handler, Done done) {
  for (int i = 0; i < 500 && !done(); ++i) handler.select(10ms);
  return done();
}

TEST(SocketLayer, AcceptsIntoTheProgramsClassAndDeletesOnce) {
  Events events;
  platform::net::SocketHandler handler;
  auto listen = listener(events);
  ASSERT_EQ(listen->bind("127.0.0.1", 0, "tcp", 20), 0);
  const std::uint16_t port = listen->localPort();
  ASSERT_NE(port, 0);
  handler.add(std::move(listen));

  const int client = testing_support::connectToLoopback(port);
  ASSERT_GE(client, 0);
  ASSERT_TRUE(pump(handler, [&] { return events.accepted == 1; }));
  EXPECT_TRUE(events.last->isConnected());
  EXPECT_EQ(handler.count(), 2u);
  char greeting[5];
  ASSERT_EQ(::recv(client, greeting, sizeof greeting, MSG_WAITALL), 5);
  EXPECT_EQ(std::string(greeting, 5), "hello");

  ASSERT_EQ(::send(client, "abc", 3, 0), 3);
  ASSERT_TRUE(pump(handler, [&] { return events.received == "abc"; }));
  ::close(client);
  ASSERT_TRUE(pump(handler, [&] { return events.deleted == 1; }));
  EXPECT_EQ(handler.count(), 1u);
  handler.select(10ms);
  EXPECT_EQ(events.deleted, 1);
}

TEST(SocketLayer, RefusesOtherProtocolsAndAddresses) {
  Events events;
  EXPECT_EQ(listener(events)->bind("127.0.0.1", 0, "udp", 20), -1);
  EXPECT_EQ(listener(events)->bind("localhost", 0, "tcp", 20), -1);
}

TEST(SocketLayer, SendingToAVanishedPeerFailsWithoutASignal) {
  Events events;
  platform::net::SocketHandler handler;
  auto listen = listener(events);
  ASSERT_EQ(listen->bind("127.0.0.1", 0, "tcp", 20), 0);
  const int client = testing_support::connectToLoopback(listen->localPort());
  handler.add(std::move(listen));
  ASSERT_TRUE(pump(handler, [&] { return events.accepted == 1; }));
  ::close(client);
  bool failed = false;
  for (int i = 0; i < 100 && !failed; ++i) failed = !events.last->send(std::string(4096, 'x'), 10ms);
  EXPECT_TRUE(failed);  // and the process is still here: no SIGPIPE
}

TEST(SocketLayer, WakeEndsAWaitEarly) {
  platform::net::SocketHandler handler;
  std::thread waker([&] {
    std::this_thread::sleep_for(50ms);
    handler.wake();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(handler.select(60s), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  waker.join();
}

TEST(SocketLayer, RestartBindsWhileOldConnectionsWaitButNotBesideALiveListener) {
  Events events;
  std::uint16_t port = 0;
  int client = -1;
  {
    platform::net::SocketHandler handler;
    auto listen = listener(events);
    ASSERT_EQ(listen->bind("127.0.0.1", 0, "tcp", 20), 0);
    port = listen->localPort();
    handler.add(std::move(listen));
    client = testing_support::connectToLoopback(port);
    ASSERT_TRUE(pump(handler, [&] { return events.accepted == 1; }));
    char greeting[5];  // read, or closing the client would reset the connection
    ASSERT_EQ(::recv(client, greeting, sizeof greeting, MSG_WAITALL), 5);
    // Destroying the handler closes the accepted side first, which then waits in TIME_WAIT on the
    // listening port once the client has closed too.
  }
  ::close(client);
  std::this_thread::sleep_for(20ms);
  Events again;
  auto restarted = listener(again);
  EXPECT_EQ(restarted->bind("127.0.0.1", port, "tcp", 20), 0);
  EXPECT_EQ(listener(again)->bind("127.0.0.1", port, "tcp", 20), -1);
}

}  // namespace
