#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Globally unique identifiers of classes, interfaces and type libraries, in the platform's
// layout, and their registry text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Value type; any thread.
namespace platform::com {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  // Field by field rather than defaulted: the defaulted form calls memcmp for the byte array,
  // and every dispatch call compares identifiers.
  friend constexpr bool operator==(const Guid& a, const Guid& b) {
    return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
           std::bit_cast<std::uint64_t>(a.data4) == std::bit_cast<std::uint64_t>(b.data4);
  }
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

  constexpr bool isNull() const { return *this == Guid{}; }

  // Reads the braced text in either letter case. Empty for anything else (missing braces,
  // wrong length or dashes, a character that is not a hexadecimal digit).
  static constexpr std::optional<Guid> parse(std::string_view text);

  // The braced text with upper-case digits, as the registry holds it.
  std::string toString() const;
};

namespace detail {

constexpr int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The number in text[at, at + digits), or empty when a character is not a digit.
constexpr std::optional<std::uint32_t> hexField(std::string_view text, std::size_t at, std::size_t digits) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    const int digit = hexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace detail

constexpr std::optional<Guid> Guid::parse(std::string_view text) {
  // {01234567-0123-0123-0123-012345678901}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' || text[14] != '-' ||
      text[19] != '-' || text[24] != '-') {
    return std::nullopt;
  }
  Guid guid;
  const auto d1 = detail::hexField(text, 1, 8);
  const auto d2 = detail::hexField(text, 10, 4);
  const auto d3 = detail::hexField(text, 15, 4);
  if (!d1 || !d2 || !d3) return std::nullopt;
  guid.data1 = *d1;
  guid.data2 = static_cast<std::uint16_t>(*d2);
  guid.data3 = static_cast<std::uint16_t>(*d3);
  constexpr std::size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (std::size_t i = 0; i < 8; ++i) {
    const auto byte = detail::hexField(text, kByteAt[i], 2);
    if (!byte) return std::nullopt;
    guid.data4[i] = static_cast<std::uint8_t>(*byte);
  }
  return guid;
}

// A constant from its text; a malformed text does not compile where the result is constexpr.
consteval Guid guidOf(std::string_view text) {
  const auto guid = Guid::parse(text);
  if (!guid) throw "malformed identifier";
  return *guid;
}

// The null identifier; also what an interface id argument must be where the platform asks for
// "no interface" (IID_NULL).
inline constexpr Guid kNullGuid{};

}  // namespace platform::com
