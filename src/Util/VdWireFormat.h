#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The local protocol between the browser plug-in and the main program, shared by both ends. All
// integers are little-endian; texts are bytes without a terminating zero.
//
//   greeting (main program -> plug-in, once per connection): "Vindara Detector v1.0\n"
//   message  (plug-in -> main program): command (4 letters), number (u16), body length (u32), body
//   reply    (main program -> plug-in): u32 1, page number (u16), "Y"
namespace Vdra {

inline constexpr std::string_view kWireGreeting{"Vindara Detector v1.0\n", 22};
inline constexpr std::size_t kWireHeaderSize = 10;
inline constexpr std::size_t kWireReplySize = 7;

// The fixed part of a message.
struct VdWireHeader {
  std::array<char, 4> command{};
  std::uint16_t number = 0;
  std::uint32_t length = 0;

  std::string_view commandText() const { return {command.data(), command.size()}; }
  bool is(std::string_view name) const { return commandText() == name; }
};

// The 10 header bytes of a message.
std::string encodeWireHeader(std::string_view command, std::uint16_t number, std::uint32_t length);

// A whole message: header and body.
std::string encodeWireMessage(std::string_view command, std::uint16_t number, std::string_view body);

// The 7-byte reply for `pageNumber`.
std::string encodeWireReply(std::uint16_t pageNumber);

// The header held by the first kWireHeaderSize bytes of `bytes` (which must hold that many).
VdWireHeader decodeWireHeader(std::string_view bytes);

// The page number of a 7-byte reply; nothing when `bytes` is not one.
std::optional<std::uint16_t> decodeWireReply(std::string_view bytes);

}  // namespace Vdra
