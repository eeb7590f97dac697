#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "GifEncoder.h"
#include "browser/Recorder.h"
#include "platform/browser/HostServices.h"
#include "platform/com/Object.h"
#include "platform/draw/Bitmap.h"

// Small pictures and stand-ins for the help dialogs' tests.
namespace vdrabar::testing {

namespace com = platform::com;
namespace browser = platform::browser;
using vindara::testing::browser::Recorder;

// Solid colours by palette index, and how a recorded frame names them (pixel 0,0).
inline const std::vector<artwork::Rgb> kColours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
inline const char* const kColourNames[] = {"ff0000", "00ff00", "0000ff", "ffff00"};

// A 4 x 3 GIF whose frame i is colour i (mod 4) all over, shown for delays[i] hundredths.
inline std::string solidGif(const std::vector<int>& delays) {
  std::vector<artwork::GifFrame> frames;
  for (std::size_t i = 0; i < delays.size(); ++i)
    frames.push_back(artwork::solidFrame(4, 3, static_cast<std::uint8_t>(i % 4), delays[i]));
  return artwork::encodeGif(4, 3, kColours, frames);
}

// A resource table of one entry, laid out as the library's (platform/version/ModuleResources.h).
inline std::string resourceTable(std::string_view type, std::string_view name, std::string_view data) {
  std::string table;
  auto put32 = [&](std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) table += static_cast<char>((value >> shift) & 0xFF);
  };
  put32(type.size());
  put32(name.size());
  put32(data.size());
  table.append(type).append(name).append(data);
  table.append((4 - table.size() % 4) % 4, '\0');
  return table;
}

// A frame surface that records "<w>x<h> <rrggbb>" per frame, from any thread.
class RecordingSurface final : public com::Object<browser::IFrameSurface> {
 public:
  explicit RecordingSurface(Recorder& record) : record_(record) {}
  com::HRESULT PresentFrame(const platform::ui::Bitmap& frame) noexcept override {
    const platform::ui::Color pixel = frame.pixel(0, 0);
    char colour[8];
    std::snprintf(colour, sizeof colour, "%02x%02x%02x", pixel.r, pixel.g, pixel.b);
    record_.add(std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " " + colour);
    return com::S_OK;
  }

 private:
  Recorder& record_;
};

}  // namespace vdrabar::testing
