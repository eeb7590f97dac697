#pragma once

#include <cstdint>
#include <string>

#include "platform/browser/Window.h"

// A bar docked in a browser window: the browser shows, hides and closes it and asks for its
// size and title. Implemented by the bar; called on the browser window's thread.
namespace platform::browser {

// What GetBandInfo fills; `mask` says which fields the browser asks for, and the bar clears
// the bits it leaves to the browser.
struct BandInfo {
  enum Mask : std::uint32_t {
    kMinSize = 0x01,
    kMaxSize = 0x02,
    kIntegral = 0x04,
    kActual = 0x08,
    kTitle = 0x10,
    kModeFlags = 0x20,
    kBackgroundColor = 0x40,
  };
  enum Mode : std::uint32_t { kNormal = 0x00, kVariableHeight = 0x08 };
  std::uint32_t mask = 0;
  Point minSize, maxSize, integral, actual;
  std::string title;
  std::uint32_t modeFlags = 0;
  std::uint32_t backgroundColor = 0;
};

class IDeskBand : public IOleWindow {
 public:
  static constexpr Guid kIid = com::guidOf("{EB0FE172-1A3A-11D0-89B3-00A0C90A90AC}");
  using Parent = IOleWindow;

  virtual HRESULT ContextSensitiveHelp(bool enterMode) noexcept = 0;
  // Shows or hides the bar window.
  virtual HRESULT ShowDW(bool show) noexcept = 0;
  // Hides and destroys the bar window.
  virtual HRESULT CloseDW(std::uint32_t reserved) noexcept = 0;
  virtual HRESULT ResizeBorderDW(const Rect* border, com::IUnknown* site, bool reserved) noexcept = 0;
  // E_INVALIDARG without `info`.
  virtual HRESULT GetBandInfo(std::uint32_t bandId, std::uint32_t viewMode, BandInfo* info) noexcept = 0;

 protected:
  ~IDeskBand() = default;
};

}  // namespace platform::browser
