#pragma once

#include "platform/browser/InputObject.h"
#include "platform/browser/WebBrowser.h"

// A browser control that a bar hosts in its window to show a page of its own (the bar page),
// made by IWindowHost::CreateBrowserControl. Called on the browser window's thread.
namespace platform::browser {

// The control's in-place object: key messages for the page go through it.
class IOleInPlaceActiveObject : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{00000117-0000-0000-C000-000000000046}");
  using Parent = com::IUnknown;

  // S_OK when the page used the key, S_FALSE otherwise.
  virtual HRESULT TranslateAccelerator(const Msg& message) noexcept = 0;

 protected:
  ~IOleInPlaceActiveObject() = default;
};

// Told when the page's rendering window gains or loses the keyboard focus; `other` is the
// window the focus comes from or goes to (0 when none).
class IFocusSink : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{3F6D2B85-0E47-4A19-8C3D-71B5E9A0F462}");
  using Parent = com::IUnknown;

  virtual void OnFocusChange(bool hasFocus, WindowId other) noexcept = 0;

 protected:
  ~IFocusSink() = default;
};

class IBrowserControl : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{9B04E7D3-52A6-4C8E-B1F0-6D2A93C5E817}");
  using Parent = com::IUnknown;

  // The control's own browser (its document is the page it shows).
  virtual HRESULT GetBrowser(IWebBrowser2** out) noexcept = 0;
  virtual HRESULT GetInPlaceActiveObject(IOleInPlaceActiveObject** out) noexcept = 0;
  // The window that renders the page (the one that takes the keyboard focus).
  virtual HRESULT GetRenderWindow(WindowId* out) noexcept = 0;
  // Gives the rendering window the keyboard focus.
  virtual HRESULT Focus() noexcept = 0;
  // Follows the rendering window's focus changes (null stops); the control keeps a reference.
  virtual HRESULT SetFocusSink(IFocusSink* sink) noexcept = 0;

 protected:
  ~IBrowserControl() = default;
};

}  // namespace platform::browser
