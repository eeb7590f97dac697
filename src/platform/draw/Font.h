#pragma once

#include <string>

// Font descriptions and the measures of a selected font.
namespace platform::ui {

namespace weight {
inline constexpr int kNormal = 400;
inline constexpr int kBold = 700;
}  // namespace weight

// A font by description: face, size in points, weight on the 100 (thin) to 900 (black) scale,
// underline. A face that is not installed falls back to the desktop's default sans-serif face.
struct FontSpec {
  std::string face = "DejaVu Sans";
  int pointSize = 8;
  int weight = weight::kNormal;
  bool underline = false;
  bool italic = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The font the desktop gives controls that were given none.
inline FontSpec defaultGuiFont() { return FontSpec{}; }

// Measures of one font, in pixels.
struct TextMetrics {
  int height = 0;  // ascent + descent: the advance of one line
  int ascent = 0;
  int descent = 0;
  int externalLeading = 0;  // extra room the font suggests between lines
  int averageCharWidth = 0;
};

}  // namespace platform::ui
