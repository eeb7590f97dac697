#pragma once

#include <cstdint>

// Plain geometry and colour values of the window layer. Rectangles keep the desktop platform's
// convention that the user-interface code is written in: left and top inside, right and bottom
// one past the last pixel.
namespace platform::ui {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  Size size() const { return {width(), height()}; }
  bool isEmpty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // Grows the rectangle by dx on the left and right and dy on the top and bottom (shrinks when
  // negative).
  Rect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// An opaque RGB colour.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  static constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {red, green, blue};
  }
  // From the platform's packed form 0x00BBGGRR (so 0x663300 is #003366).
  static constexpr Color fromPacked(std::uint32_t packed) {
    return {static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>((packed >> 8) & 0xFF),
            static_cast<std::uint8_t>((packed >> 16) & 0xFF)};
  }
  constexpr std::uint32_t packed() const {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b) << 16;
  }
  friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color kWhite = Color::rgb(255, 255, 255);
inline constexpr Color kBlack = Color::rgb(0, 0, 0);
// What the desktop's standard controls use when nobody chose another colour.
inline constexpr Color kWindowText = Color::rgb(0, 0, 0);
inline constexpr Color kButtonFace = Color::rgb(240, 240, 240);
inline constexpr Color kGrayText = Color::rgb(109, 109, 109);
}  // namespace colors

}  // namespace platform::ui
