#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/draw/Bitmap.h"

// Reads a GIF animation into whole frames, each as it shows on the screen once the frames
// before it were drawn and disposed of, with its delay as the file stores it. One decoder
// (giflib) for every GIF the plug-in shows; any thread.
namespace vdrabar {

struct GifAnimation {
  std::vector<platform::ui::Bitmap> frames;  // screen-sized, transparent where nothing was drawn
  std::vector<int> delays;                   // per frame, in hundredths of a second (0 to 65535)
};

// Nothing when `bytes` is not a GIF giflib can read, has no frame or a screen of no area.
std::optional<GifAnimation> decodeGif(std::string_view bytes);

}  // namespace vdrabar
