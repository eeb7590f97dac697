#include "plugin/help/detail/GifDecoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HelpFixtures.h"

namespace vdrabar::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace ui = platform::ui;

std::string colourAt(const ui::Bitmap& frame, int x, int y) {
  if (qAlpha(frame.image().pixel(x, y)) == 0) return "none";
  const ui::Color c = frame.pixel(x, y);
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// One row of a frame as colour names, left to right.
std::vector<std::string> row(const ui::Bitmap& frame, int y) {
  std::vector<std::string> colours;
  for (int x = 0; x < frame.width(); ++x) colours.push_back(colourAt(frame, x, y));
  return colours;
}

// A 2-pixel-high strip of `width` at `left` in colour `index`, with the given disposal and
// transparent index.
artwork::GifFrame strip(int left, int width, std::uint8_t index, int disposal,
                        int transparent = NO_TRANSPARENT_COLOR) {
  artwork::GifFrame frame;
  frame.left = left;
  frame.width = width;
  frame.height = 2;
  frame.pixels.assign(static_cast<std::size_t>(width) * 2, index);
  frame.disposal = disposal;
  frame.transparent = transparent;
  return frame;
}

TEST(GifDecoder, ComposesEachFrameOverWhatTheFramesBeforeLeft) {
  std::vector<artwork::GifFrame> frames = {
      strip(0, 4, 0, DISPOSE_DO_NOT),                     // red everywhere, kept
      strip(1, 2, 1, DISPOSE_PREVIOUS),                   // green in the middle, then undone
      strip(2, 2, 2, DISPOSE_BACKGROUND),                 // blue on the right, then cleared
      strip(0, 2, 3, DISPOSE_DO_NOT, /*transparent*/ 3),  // all transparent: nothing changes
  };
  frames[3].pixels[0] = 1;  // but its first pixel is green
  const auto picture = decodeGif(artwork::encodeGif(4, 2, kColours, frames));
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->frames.size(), 4u);
  const std::vector<std::string> shown[] = {
      {"ff0000", "ff0000", "ff0000", "ff0000"},
      {"ff0000", "00ff00", "00ff00", "ff0000"},
      {"ff0000", "ff0000", "0000ff", "0000ff"},
      {"00ff00", "ff0000", "none", "none"},
  };
  GifCanvas canvas(*picture);
  // In order twice (the second round starts on an empty screen again), then out of order.
  for (std::size_t index : {0, 1, 2, 3, 0, 1, 2, 3, 2, 1, 3}) {
    const ui::Bitmap frame = canvas.frame(index);
    EXPECT_EQ(frame.size(), (ui::Size{4, 2}));
    EXPECT_THAT(row(frame, 0), ElementsAreArray(shown[index])) << index;
  }
  EXPECT_TRUE(canvas.frame(4).isNull());
}

TEST(GifDecoder, FramesHandedOutKeepTheirPixelsWhileTheCanvasMovesOn) {
  const auto picture = decodeGif(solidGif({0, 0}));
  ASSERT_TRUE(picture);
  GifCanvas canvas(*picture);
  const ui::Bitmap first = canvas.frame(0);
  const ui::Bitmap second = canvas.frame(1);
  EXPECT_EQ(colourAt(first, 0, 0), "ff0000");
  EXPECT_EQ(colourAt(second, 0, 0), "00ff00");
}

TEST(GifDecoder, KeepsTheDelaysAsStored) {
  // Short delays are not raised as some readers do: 0 and 1 stay what the file says.
  const auto picture = decodeGif(solidGif({0, 1, 2, 50, 65535}));
  ASSERT_TRUE(picture);
  std::vector<int> delays;
  for (const GifImage& frame : picture->frames) delays.push_back(frame.delay);
  EXPECT_THAT(delays, ElementsAre(0, 1, 2, 50, 65535));
}

TEST(GifDecoder, ClipsFramesToTheScreen) {
  const auto picture = decodeGif(
      artwork::encodeGif(4, 2, kColours, {strip(0, 4, 0, DISPOSE_DO_NOT), strip(3, 3, 2, DISPOSE_DO_NOT)}));
  ASSERT_TRUE(picture);
  EXPECT_THAT(row(GifCanvas(*picture).frame(1), 0), ElementsAre("ff0000", "ff0000", "ff0000", "0000ff"));
}

TEST(GifDecoder, RefusesWhatIsNotAnAnimation) {
  const std::string good = solidGif({5, 5});
  const std::string noFrames = artwork::encodeGif(4, 3, kColours, {});
  for (std::string_view bytes :
       {std::string_view(), std::string_view("BM\x36\0\0\0", 6),
        std::string_view(good).substr(0, good.size() / 2), std::string_view(noFrames)}) {
    EXPECT_FALSE(decodeGif(bytes)) << bytes.size();
  }
  EXPECT_TRUE(decodeGif(good));
}

}  // namespace
}  // namespace vdrabar::testing
