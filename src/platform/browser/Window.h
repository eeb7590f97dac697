#pragma once

#include <cstdint>

#include "platform/com/Unknown.h"
#include "platform/draw/Geometry.h"

// Windows as a browser host gives them to the objects it hosts: ids, the messages the host
// delivers, and the handler a window's owner implements. The plug-in has no window system of
// its own; every window it owns is made and driven by its host (platform/browser/WindowHost.h).
namespace platform::browser {

using com::Guid;
using com::HRESULT;

// A host window; 0 is no window. Ids are never reused while a host runs.
using WindowId = std::uint32_t;

// Screen and window geometry in pixels: the drawing layer's plain values (a header without Qt,
// so the plug-in links no drawing library for them).
using ui::Point;
using ui::Rect;
using ui::Size;

// The message numbers the host delivers, with the desktop platform's values so that code and
// logs read the same on both.
enum Message : std::uint32_t {
  kWmCreate = 0x0001,   // after creation, before CreateWindow returns; -1 refuses creation
  kWmDestroy = 0x0002,  // before the window goes
  kWmSetFocus = 0x0007,
  kWmKillFocus = 0x0008,
  kWmShowWindow = 0x0018,  // wParam 1 show / 0 hide, lParam 0 (a direct show or hide)
  kWmKeyDown = 0x0100,
  kWmKeyUp = 0x0101,
  kWmChar = 0x0102,
  kWmTimer = 0x0113,  // wParam the timer id
  kWmUser = 0x0400,   // first number free for a window's own messages
};

// One message as the host queues it; key messages reach the plug-in in this form.
struct Msg {
  WindowId window = 0;
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  friend bool operator==(const Msg&, const Msg&) = default;
};

// Socket events of a watched descriptor, delivered in lParam of the watch's message: the event
// in the low word, the error number (0 when none) in the high word.
enum SocketEvent : std::uint32_t {
  kFdRead = 0x01,
  kFdClose = 0x20,
};
constexpr std::intptr_t socketEventParam(std::uint32_t event, int error) {
  return static_cast<std::intptr_t>((event & 0xFFFFu) |
                                    ((static_cast<std::uint32_t>(error) & 0xFFFFu) << 16));
}
constexpr std::uint32_t socketEventOf(std::intptr_t lParam) {
  return static_cast<std::uint32_t>(lParam) & 0xFFFFu;
}
constexpr int socketErrorOf(std::intptr_t lParam) {
  return static_cast<int>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFFu);
}

// What a window's owner implements to receive its messages. Called on the thread of the
// browser window the window belongs to. The host keeps no reference: the owner destroys its
// windows (IWindowHost::DestroyWindow) before it goes.
class IWindowHandler : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{7C1E5A02-3B64-4F1D-9E8A-2D5C0B7F4A16}");
  using Parent = com::IUnknown;

  // The message's result (only kWmCreate's is read: -1 refuses the window).
  virtual std::intptr_t OnMessage(const Msg& message) noexcept = 0;

 protected:
  ~IWindowHandler() = default;
};

// The window of a site or a hosted object (the bar's parent window comes from its site).
class IOleWindow : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{00000114-0000-0000-C000-000000000046}");
  using Parent = com::IUnknown;

  // E_POINTER without `out`, E_FAIL when there is no window.
  virtual HRESULT GetWindow(WindowId* out) noexcept = 0;

 protected:
  ~IOleWindow() = default;
};

}  // namespace platform::browser
