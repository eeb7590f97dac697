#include "plugin/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vdrabar {
namespace {

namespace ui = platform::ui;

// Where giflib reads from: the bytes and how far it got.
struct Source {
  std::string_view bytes;
  std::size_t at = 0;
};

int readBytes(GifFileType* file, GifByteType* into, int wanted) {
  auto* source = static_cast<Source*>(file->UserData);
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(wanted, 0)), source->bytes.size() - source->at);
  std::memcpy(into, source->bytes.data() + source->at, count);
  source->at += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* file) const {
    int error = 0;
    DGifCloseFile(file, &error);
  }
};

// A pixel of the screen as the bitmap stores it (opaque, so premultiplying changes nothing).
std::uint32_t opaque(const GifColorType& colour) {
  return 0xFF000000u | static_cast<std::uint32_t>(colour.Red) << 16 | static_cast<std::uint32_t>(colour.Green) << 8 |
         colour.Blue;
}

}  // namespace

std::optional<GifAnimation> decodeGif(std::string_view bytes) {
  Source source{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readBytes, &error));
  if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) return std::nullopt;
  const int width = gif->SWidth;
  const int height = gif->SHeight;
  if (width <= 0 || height <= 0) return std::nullopt;

  QImage screen(width, height, QImage::Format_ARGB32_Premultiplied);
  if (screen.isNull()) return std::nullopt;
  screen.fill(0);
  GifAnimation animation;
  for (int index = 0; index < gif->ImageCount; ++index) {
    const SavedImage& image = gif->SavedImages[index];
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif.get(), index, &control);
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& place = image.ImageDesc;
    // The part of the frame's rectangle that lies on the screen.
    const int left = std::max(place.Left, 0);
    const int top = std::max(place.Top, 0);
    const int right = std::min(place.Left + place.Width, width);
    const int bottom = std::min(place.Top + place.Height, height);

    const QImage before = control.DisposalMode == DISPOSE_PREVIOUS ? screen.copy() : QImage();
    for (int y = top; y < bottom && map && image.RasterBits; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(screen.scanLine(y));
      const GifByteType* indices = image.RasterBits + static_cast<std::size_t>(y - place.Top) * place.Width;
      for (int x = left; x < right; ++x) {
        const int colour = indices[x - place.Left];
        if (colour == control.TransparentColor || colour >= map->ColorCount) continue;
        row[x] = opaque(map->Colors[colour]);
      }
    }
    animation.frames.emplace_back(screen.copy());
    animation.delays.push_back(control.DelayTime);

    // What the next frame is drawn over.
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = top; y < bottom; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(screen.scanLine(y)) + left, std::max(right - left, 0), 0u);
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      screen = before;
    }
  }
  return animation;
}

}  // namespace vdrabar
