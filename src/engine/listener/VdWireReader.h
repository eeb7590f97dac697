#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Util/VdWireFormat.h"

// The listener's side of the plug-in protocol (see Util/VdWireFormat.h): the framing reader and
// the longest body it accepts.
namespace Vdra {

// The longest body a peer may announce. The plug-in sends pages of some hundred kilobytes; a
// larger announcement is a broken or hostile peer, whose connection is closed.
inline constexpr std::uint32_t kWireMaxBody = 64u * 1024 * 1024;

// Cuts a stream of received bytes into messages, whatever way the bytes were split on the way:
// a header may arrive in any number of pieces and one piece may hold the end of a body and any
// number of further messages. Holds one connection's framing state; one thread at a time.
class VdWireReader {
 public:
  // Receives the pieces of the stream in order.
  class Sink {
   public:
    virtual ~Sink() = default;
    // A complete header; its body follows (none when the length is 0).
    virtual void onHeader(const VdWireHeader& header) = 0;
    // The next piece of the current body (never empty).
    virtual void onBody(std::string_view piece) = 0;
    // The current message is complete.
    virtual void onMessage(const VdWireHeader& header) = 0;
  };

  // Feeds received bytes. Returns false, without reading further, at a header that announces a
  // body longer than kWireMaxBody (tooLong() is then set and the stream cannot go on).
  bool feed(std::string_view bytes, Sink& sink);

  // Body bytes that the current message still expects (0 outside a body).
  std::uint32_t bodyLeft() const { return inBody_ ? header_.length - bodyReceived_ : 0; }

  // Counts `count` (at most bodyLeft()) body bytes that the caller received straight into its
  // own field, without onBody; completes the message when they were the last.
  void bodyTaken(std::uint32_t count, Sink& sink);

  // Drops a partial message; the next byte starts a header.
  void reset();

  // True between a header and the end of its body.
  bool inBody() const { return inBody_; }
  bool tooLong() const { return tooLong_; }
  const VdWireHeader& header() const { return header_; }

 private:
  void takeHeader(Sink& sink);

  std::array<char, kWireHeaderSize> headerBytes_{};
  std::size_t headerFill_ = 0;  // header bytes received so far
  VdWireHeader header_;
  std::uint32_t bodyReceived_ = 0;
  bool inBody_ = false;
  bool tooLong_ = false;
};

}  // namespace Vdra
