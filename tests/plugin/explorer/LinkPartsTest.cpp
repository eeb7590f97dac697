// The link's parts: finding the owner of the listener's end in /proc/net/tcp, gathering replies
// from reads of any size, and the socket a greeted link keeps.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "LoopbackClient.h"
#include "Util/VdWireFormat.h"
#include "plugin/explorer/CoreSocket.h"

namespace {

using vdrabar::CoreReply;
using vdrabar::listenerOwner;
using vdrabar::ReplyGatherer;

const std::string kHeader =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

std::string row(const std::string& local, const std::string& remote, const std::string& state, unsigned uid) {
  return "   0: " + local + " " + remote + " " + state + " 00000000:00000000 00:00000000 00000000  " +
         std::to_string(uid) + "        0 4711 1 0000000000000000 100 0 0 10 0\n";
}

struct OwnerCase {
  const char* name;
  std::string table;
  std::optional<unsigned> owner;
};

TEST(LinkPartsTest, ListenerOwnerIsTheUidOfTheAcceptedEndOfOurConnection) {
  // Our end is 127.0.0.1:40000 (9C40); the listener's is 127.0.0.1:8888 (22B8).
  const std::string listening = row("0100007F:22B8", "00000000:0000", "0A", 1000);
  const std::string ours = row("0100007F:9C40", "0100007F:22B8", "01", 0);
  const OwnerCase cases[] = {
      {"established", kHeader + listening + ours + row("0100007F:22B8", "0100007F:9C40", "01", 1000), 1000},
      {"being accepted", kHeader + row("0100007F:22B8", "0100007F:9C40", "03", 65534), 65534},
      {"another client's connection", kHeader + row("0100007F:22B8", "0100007F:9C41", "01", 1000),
       std::nullopt},
      {"closing", kHeader + row("0100007F:22B8", "0100007F:9C40", "08", 1000), std::nullopt},
      {"another port", kHeader + row("0100007F:22B9", "0100007F:9C40", "01", 1000), std::nullopt},
      {"another address", kHeader + row("0200007F:22B8", "0100007F:9C40", "01", 1000), std::nullopt},
      {"only the listening socket and ours", kHeader + listening + ours, std::nullopt},
      {"malformed rows", kHeader + "   0: 0100007F:22B8 0100007F:9C40 01\ngarbage\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const OwnerCase& test : cases) {
    EXPECT_EQ(listenerOwner(test.table, 8888, 40000), test.owner) << test.name;
  }
}

TEST(LinkPartsTest, RepliesAreGatheredAcrossReads) {
  const std::string stream = Vdra::encodeWireReply(5) + Vdra::encodeWireReply(0xFFFF) + "\x02\0\0\0\x06\0N";
  for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
    ReplyGatherer gatherer;
    std::vector<CoreReply> replies;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      for (const CoreReply& reply : gatherer.add(stream.substr(at, piece))) replies.push_back(reply);
    }
    ASSERT_EQ(replies.size(), 2u) << "pieces of " << piece;  // the third reply is 6 bytes short
    EXPECT_EQ(replies[0].page, 5);
    EXPECT_TRUE(replies[0].capture);
    EXPECT_EQ(replies[1].page, 0xFFFF);
  }
  ReplyGatherer gatherer;
  const auto replies = gatherer.add(std::string("\x02\0\0\0\x06\0N", 7));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].page, 6);
  EXPECT_FALSE(replies[0].capture);
}

// Each message is one write: none may wait for the listener to acknowledge the one before (the
// listener, with nothing to answer, delays that by up to 40 ms).
TEST(LinkPartsTest, AGreetedLinkSendsEachWriteAtOnce) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = testing_support::loopbackAddress();
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  std::thread greeter([listener] {
    const int peer = ::accept(listener, nullptr, nullptr);
    ::send(peer, Vdra::kWireGreeting.data(), Vdra::kWireGreeting.size(), MSG_NOSIGNAL);
    char byte = 0;
    ::recv(peer, &byte, 1, 0);  // until the link closes
    ::close(peer);
  });

  vdrabar::OpenedLink link = vdrabar::openCoreLink(ntohs(address.sin_port), std::chrono::seconds(5));
  EXPECT_EQ(link.outcome, vdrabar::LinkOpen::Connected);
  int noDelay = 0;
  socklen_t size = sizeof noDelay;
  if (link.fd) ::getsockopt(link.fd.get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &size);
  EXPECT_NE(noDelay, 0);
  link.fd.reset();
  greeter.join();
  ::close(listener);
}

}  // namespace
