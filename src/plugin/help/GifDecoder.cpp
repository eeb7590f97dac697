#include "plugin/help/detail/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vdrabar {
namespace {

// Where giflib reads from: the bytes and how far it got.
struct Source {
  std::string_view bytes;
  std::size_t at = 0;
};

int readBytes(GifFileType* file, GifByteType* into, int wanted) {
  auto* source = static_cast<Source*>(file->UserData);
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(wanted, 0)), source->bytes.size() - source->at);
  if (count > 0) std::memcpy(into, source->bytes.data() + source->at, count);
  source->at += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* file) const {
    int error = 0;
    DGifCloseFile(file, &error);
  }
};

GifImage::Disposal disposalOf(int mode) {
  if (mode == DISPOSE_BACKGROUND) return GifImage::Disposal::Clear;
  if (mode == DISPOSE_PREVIOUS) return GifImage::Disposal::Restore;
  return GifImage::Disposal::Keep;
}

// The frame as stored. Indices past the colour map, and every index of a frame without one, are
// transparent, as is the frame's transparent index.
GifImage imageOf(const GifFileType& gif, int index) {
  const SavedImage& saved = gif.SavedImages[index];
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  DGifSavedExtensionToGCB(const_cast<GifFileType*>(&gif), index, &control);
  GifImage image;
  image.left = saved.ImageDesc.Left;
  image.top = saved.ImageDesc.Top;
  image.width = saved.ImageDesc.Width;
  image.height = saved.ImageDesc.Height;
  image.disposal = disposalOf(control.DisposalMode);
  image.delay = control.DelayTime;

  const ColorMapObject* map = saved.ImageDesc.ColorMap ? saved.ImageDesc.ColorMap : gif.SColorMap;
  for (int i = 0; map && i < std::min(map->ColorCount, 256); ++i) {
    const GifColorType& c = map->Colors[i];
    image.colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.Red) << 16 |
                       static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
  }
  if (control.TransparentColor >= 0 && control.TransparentColor < 256)
    image.colours[control.TransparentColor] = 0;
  const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (saved.RasterBits)
    image.indices.assign(saved.RasterBits, saved.RasterBits + count);
  else
    image.indices.assign(count, 0);
  return image;
}

}  // namespace

std::optional<GifAnimation> decodeGif(std::string_view bytes) {
  Source source{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readBytes, &error));
  if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) return std::nullopt;
  if (gif->SWidth <= 0 || gif->SHeight <= 0) return std::nullopt;
  GifAnimation animation{gif->SWidth, gif->SHeight, {}};
  animation.frames.reserve(static_cast<std::size_t>(gif->ImageCount));
  for (int index = 0; index < gif->ImageCount; ++index) animation.frames.push_back(imageOf(*gif, index));
  return animation;
}

platform::ui::Bitmap GifCanvas::frame(std::size_t index) {
  if (index >= animation_.frames.size()) return {};
  // An earlier frame (the first one again after the last) starts over on an empty screen.
  if (shown_ == kNone || index <= shown_) restart();
  while (shown_ == kNone || shown_ < index) {
    const std::size_t next = shown_ == kNone ? 0 : shown_ + 1;
    if (shown_ != kNone) dispose(animation_.frames[shown_]);
    draw(animation_.frames[next]);
    shown_ = next;
  }
  return platform::ui::Bitmap(screen_);
}

void GifCanvas::restart() {
  if (screen_.isNull())
    screen_ = QImage(animation_.width, animation_.height, QImage::Format_ARGB32_Premultiplied);
  screen_.fill(0);
  beforeLast_ = QImage();
  shown_ = kNone;
}

// Draws the part of the frame's rectangle that lies on the screen; transparent pixels leave
// what is there.
void GifCanvas::draw(const GifImage& image) {
  if (image.disposal == GifImage::Disposal::Restore) beforeLast_ = screen_.copy();
  const int left = std::max(image.left, 0);
  const int top = std::max(image.top, 0);
  const int right = std::min(image.left + image.width, screen_.width());
  const int bottom = std::min(image.top + image.height, screen_.height());
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(screen_.scanLine(y));
    const std::uint8_t* from = image.indices.data() + static_cast<std::size_t>(y - image.top) * image.width;
    for (int x = left; x < right; ++x) {
      if (const std::uint32_t colour = image.colours[from[x - image.left]]) row[x] = colour;
    }
  }
}

// What the frame leaves for the next one.
void GifCanvas::dispose(const GifImage& image) {
  if (image.disposal == GifImage::Disposal::Restore && !beforeLast_.isNull()) {
    screen_ = beforeLast_;
    beforeLast_ = QImage();
  } else if (image.disposal == GifImage::Disposal::Clear) {
    const int left = std::clamp(image.left, 0, screen_.width());
    const int right = std::clamp(image.left + image.width, 0, screen_.width());
    for (int y = std::max(image.top, 0); y < std::min(image.top + image.height, screen_.height()); ++y)
      std::fill(reinterpret_cast<std::uint32_t*>(screen_.scanLine(y)) + left,
                reinterpret_cast<std::uint32_t*>(screen_.scanLine(y)) + right, 0u);
  }
}

}  // namespace vdrabar
