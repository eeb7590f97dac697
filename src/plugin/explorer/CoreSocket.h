#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FileIo.h"

// The socket side of a bar's link to the main program's plug-in listener on 127.0.0.1: opening
// and checking a connection, writing a message, and gathering the listener's replies. No state of
// a bar's own; called on the bar's browser window thread.
namespace vdrabar {

inline constexpr std::uint16_t kCorePort = 8888;
// How long the greeting may take: the listener's thread may be busy for a moment (a search
// waits for the main window) and must not cost the window its link for good.
inline constexpr std::chrono::milliseconds kGreetingWait{10000};
// While a send would block: how long to wait for room, and how many waits in a row without a
// byte written make the listener count as gone.
inline constexpr std::chrono::milliseconds kSendWait{750};
inline constexpr int kSendStalls = 8;

enum class LinkOpen {
  Connected,  // greeted by our own user's listener; the socket is non-blocking
  Refused,    // nothing listens: the main program is not running
  Failed,     // anything else, a wrong greeting or another user's listener included
};

struct OpenedLink {
  LinkOpen outcome = LinkOpen::Failed;
  platform::UniqueFd fd;  // set when Connected
};

// Connects to 127.0.0.1:`port`, makes sure the listening side belongs to this user, and reads the
// greeting: exactly its 22 bytes within `greetingWait` (split across reads or not) and nothing
// after them.
OpenedLink openCoreLink(std::uint16_t port = kCorePort,
                        std::chrono::milliseconds greetingWait = kGreetingWait);

// The uid that owns the listener's end of our connection, from the text of /proc/net/tcp: the
// row whose local address is 127.0.0.1:`listenerPort` and whose remote one is
// 127.0.0.1:`clientPort`, established (or just being accepted). Nothing when no row matches.
std::optional<unsigned> listenerOwner(std::string_view procNetTcp, std::uint16_t listenerPort,
                                      std::uint16_t clientPort);

// Writes one whole message; false when the connection failed or stopped taking bytes.
bool sendToCore(int fd, std::string_view message);

// One reply of the listener: the page it is for and whether it asks for capture mode.
struct CoreReply {
  std::uint16_t page = 0;
  bool capture = false;
};

// Reply bytes as they arrive in reads of any size; every complete 7 bytes is one reply.
class ReplyGatherer {
 public:
  // The replies that `bytes` completes, in order.
  std::vector<CoreReply> add(std::string_view bytes);

 private:
  std::string pending_;
};

}  // namespace vdrabar
