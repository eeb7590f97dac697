#pragma once

#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Writes a GIF89a animation with giflib's encoder, in memory: the build's artwork program and
// the tests' fixture pictures share it. Header only, so neither needs a library of its own.
namespace vdrabar::artwork {

using Rgb = std::array<std::uint8_t, 3>;

// One image of an animation: a rectangle of palette indices, shown for `delay` hundredths of
// a second, with the given disposal (giflib's DISPOSAL_*) and transparent index (-1: none).
struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height indices, top row first
  int delay = 0;
  int disposal = DISPOSE_DO_NOT;
  int transparent = NO_TRANSPARENT_COLOR;
};

// The GIF file for a `width` x `height` screen with the global `palette` (at most 256 colours)
// and `frames`, looping for ever; empty when giflib refused something.
inline std::string encodeGif(int width, int height, std::vector<Rgb> palette,
                             const std::vector<GifFrame>& frames) {
  std::string out;
  auto write = [](GifFileType* file, const GifByteType* bytes, int length) -> int {
    static_cast<std::string*>(file->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    return length;
  };
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write, &error);
  if (!gif) return {};
  bool ok = true;
  // giflib wants a power of two for the colour map.
  int entries = 2;
  while (entries < static_cast<int>(palette.size())) entries *= 2;
  palette.resize(static_cast<std::size_t>(entries), Rgb{0, 0, 0});
  std::vector<GifColorType> colours;
  for (const Rgb& c : palette) colours.push_back({c[0], c[1], c[2]});
  ColorMapObject* map = GifMakeMapObject(entries, colours.data());
  EGifSetGifVersion(gif, true);
  ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  if (ok) {
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    static const GifByteType kLoopForever[] = {1, 0, 0};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, kLoopForever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  for (const GifFrame& frame : frames) {
    if (!ok) break;
    GraphicsControlBlock control{};
    control.DisposalMode = frame.disposal;
    control.DelayTime = frame.delay;
    control.TransparentColor = frame.transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
         EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width));
    for (int y = 0; ok && y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x)
        row[x] = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
      ok = EGifPutLine(gif, row.data(), frame.width) == GIF_OK;
    }
  }
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  return ok ? out : std::string();
}

// A frame of one colour over the whole screen.
inline GifFrame solidFrame(int width, int height, std::uint8_t index, int delay) {
  GifFrame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<std::size_t>(width) * height, index);
  frame.delay = delay;
  return frame;
}

}  // namespace vdrabar::artwork
