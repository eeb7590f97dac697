#include "plugin/explorer/CoreSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Util/VdWireFormat.h"
#include "platform/net/Send.h"

namespace vdrabar {
namespace {

using Clock = std::chrono::steady_clock;

// /proc/net/tcp's states of a connection the listener has (or is about to have) accepted.
constexpr unsigned kEstablished = 0x01;
constexpr unsigned kSynReceived = 0x03;

std::uint16_t localPortOf(int fd) {
  sockaddr_in local{};
  socklen_t size = sizeof local;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) return 0;
  return ntohs(local.sin_port);
}

bool ownedByUs(int fd, std::uint16_t port) {
  std::ifstream in("/proc/net/tcp");
  if (!in) return false;
  const std::string table{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<unsigned> owner = listenerOwner(table, port, localPortOf(fd));
  return owner && *owner == ::geteuid();
}

// Reads exactly the greeting's length by `deadline`; then nothing more may be waiting.
bool greeted(int fd, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  std::string got;
  char buffer[64];
  while (got.size() < Vdra::kWireGreeting.size()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd readable{fd, POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    const ssize_t n = ::recv(fd, buffer, Vdra::kWireGreeting.size() - got.size(), MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return false;
    }
    got.append(buffer, static_cast<std::size_t>(n));
  }
  if (got != Vdra::kWireGreeting) return false;
  char extra = 0;
  const ssize_t more = ::recv(fd, &extra, 1, MSG_PEEK | MSG_DONTWAIT);
  return more < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

}  // namespace

std::optional<unsigned> listenerOwner(std::string_view procNetTcp, std::uint16_t listenerPort,
                                      std::uint16_t clientPort) {
  char wantedLocal[16];
  char wantedRemote[16];
  std::snprintf(wantedLocal, sizeof wantedLocal, "0100007F:%04X", listenerPort);
  std::snprintf(wantedRemote, sizeof wantedRemote, "0100007F:%04X", clientPort);
  std::istringstream rows{std::string(procNetTcp)};
  std::string row;
  std::getline(rows, row);  // the column titles
  while (std::getline(rows, row)) {
    // sl local rem st tx:rx tr:when retrnsmt uid ...
    std::istringstream fields(row);
    std::string slot, local, remote, state, queues, timer, retransmits;
    unsigned uid = 0;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid)) continue;
    if (local != wantedLocal || remote != wantedRemote) continue;
    const unsigned long code = std::strtoul(state.c_str(), nullptr, 16);
    if (code == kEstablished || code == kSynReceived) return uid;
  }
  return std::nullopt;
}

OpenedLink openCoreLink(std::uint16_t port, std::chrono::milliseconds greetingWait) {
  OpenedLink link;
  platform::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return link;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int connected = 0;
  do {
    connected = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (connected != 0 && errno == EINTR);
  if (connected != 0) {
    if (errno == ECONNREFUSED) link.outcome = LinkOpen::Refused;
    return link;
  }
  // Another local user may listen on the port while the main program is down: such a listener
  // must never see our pages.
  if (!ownedByUs(fd.get(), port) || !greeted(fd.get(), greetingWait)) return link;
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) != 0) return link;
  // Every message goes out as one buffer, so holding small writes back to coalesce them gains
  // nothing; it would keep a message (the PEND of the next navigation, say) until the listener
  // acknowledges the one before, which it delays by up to 40 ms when it has nothing to answer.
  const int noDelay = 1;
  if (::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay) != 0) return link;
  link.outcome = LinkOpen::Connected;
  link.fd = std::move(fd);
  return link;
}

bool sendToCore(int fd, std::string_view message) {
  return platform::net::sendAllUnlessStalled(fd, message, kSendWait, kSendStalls);
}

std::vector<CoreReply> ReplyGatherer::add(std::string_view bytes) {
  pending_.append(bytes);
  std::vector<CoreReply> replies;
  std::size_t used = 0;
  while (pending_.size() - used >= Vdra::kWireReplySize) {
    const auto* reply = reinterpret_cast<const unsigned char*>(pending_.data() + used);
    // The first four bytes carry nothing the bar needs.
    replies.push_back({static_cast<std::uint16_t>(reply[4] | (reply[5] << 8)), reply[6] == 'Y'});
    used += Vdra::kWireReplySize;
  }
  pending_.erase(0, used);
  return replies;
}

}  // namespace vdrabar
