#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QImage>

#include "platform/draw/Bitmap.h"

// GIF animations: read with giflib (the one decoder for every GIF the plug-in shows), and
// composed frame by frame as they show. Reading keeps each frame as the file stores it (its
// rectangle's palette indices) and its delay; composing draws a frame over what the frames
// before it left, so a long animation costs one screen of memory, not one a frame.
namespace vdrabar {

// One frame as stored: where it lies, its pixels as colour indices with the colour of each
// index (0 where transparent), what becomes of it before the next frame, and how long it shows.
struct GifImage {
  enum class Disposal { Keep, Clear, Restore };
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;         // width * height, top row first
  std::array<std::uint32_t, 256> colours{};  // premultiplied ARGB
  Disposal disposal = Disposal::Keep;
  int delay = 0;  // hundredths of a second, 0 to 65535, as stored
};

// An animation's screen size and frames. A value; any thread.
struct GifAnimation {
  int width = 0;
  int height = 0;
  std::vector<GifImage> frames;
};

// Nothing when `bytes` is not a GIF giflib can read, has no frame or a screen of no area.
std::optional<GifAnimation> decodeGif(std::string_view bytes);

// Draws the frames of one animation in turn onto a screen of its own. Owned and used by one
// thread (the picture's worker); the animation must outlive it.
class GifCanvas {
 public:
  explicit GifCanvas(const GifAnimation& animation) : animation_(animation) {}

  // Frame `index` as it shows: the whole screen, transparent where nothing was drawn; null past
  // the last frame. Cheapest when frames are asked in order (the last one followed by the
  // first); any order works.
  platform::ui::Bitmap frame(std::size_t index);

 private:
  void restart();
  void draw(const GifImage& image);
  void dispose(const GifImage& image);

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const GifAnimation& animation_;
  QImage screen_;
  QImage beforeLast_;          // the screen before the last frame, when that frame restores it
  std::size_t shown_ = kNone;  // the frame on the screen
};

}  // namespace vdrabar
