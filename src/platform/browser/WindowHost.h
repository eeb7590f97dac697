#pragma once

#include <cstdint>
#include <string_view>

#include "platform/browser/BrowserControl.h"
#include "platform/browser/Window.h"

// The window system a browser host lends the objects it hosts; a bar's site answers
// QueryInterface for it. Windows belong to the browser window's thread: their messages,
// timers and socket events are delivered there, one at a time. Called on that thread, except
// PostMessage (any thread).
namespace platform::browser {

class IWindowHost : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{4D8F1B26-A3C7-4E05-96B2-0C5E7A19D3F8}");
  using Parent = com::IUnknown;

  // A new hidden child window of `parent` whose messages go to `handler` (no reference kept).
  // kWmCreate reaches the handler before this returns; -1 from it fails the call with E_FAIL.
  virtual HRESULT CreateWindow(WindowId parent, IWindowHandler* handler, WindowId* out) noexcept = 0;
  // Delivers kWmDestroy, then forgets the window with its timers, queued messages, socket
  // watches and hosted controls. E_INVALIDARG for an unknown window.
  virtual HRESULT DestroyWindow(WindowId window) noexcept = 0;
  // Shows or hides the window: one kWmShowWindow (wParam 1 or 0, lParam 0) when the state
  // changes, none otherwise.
  virtual HRESULT ShowWindow(WindowId window, bool show) noexcept = 0;
  virtual bool IsWindow(WindowId window) noexcept = 0;
  virtual bool IsWindowVisible(WindowId window) noexcept = 0;

  // Queues a message for the window, delivered after the ones queued before it. Any thread.
  virtual HRESULT PostMessage(WindowId window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) noexcept = 0;
  // Starts (or restarts) timer `id` of the window: kWmTimer with wParam `id` every
  // `milliseconds` until KillTimer.
  virtual HRESULT SetTimer(WindowId window, std::uint32_t id, std::uint32_t milliseconds) noexcept = 0;
  virtual HRESULT KillTimer(WindowId window, std::uint32_t id) noexcept = 0;

  // Watches socket `fd` for `events` (kFdRead, kFdClose): each event is posted to the window
  // as `message` with lParam socketEventParam(event, error). A read event is raised again only
  // after the window has handled the previous one. `events` 0 ends the watch. The caller keeps
  // owning `fd` and ends the watch before closing it.
  virtual HRESULT WatchSocket(WindowId window, int fd, std::uint32_t message,
                              std::uint32_t events) noexcept = 0;

  // Hosts a browser control in `parent` that shows `url` (a res:// address of a loaded
  // library: res://<library file name>/<id>, its page's script, style sheet and pictures as
  // /<type>/<id> relative to it), with `external` as the page's window.external. Fails with
  // the reader's result when the page cannot be read.
  virtual HRESULT CreateBrowserControl(WindowId parent, std::string_view url, com::IDispatch* external,
                                       IBrowserControl** out) noexcept = 0;

 protected:
  ~IWindowHost() = default;
};

}  // namespace platform::browser
