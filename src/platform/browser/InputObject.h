#pragma once

#include "platform/browser/Window.h"

// Keyboard focus between a browser and a bar: the bar reports focus changes of its page to
// the site, and the browser passes keys and focus requests to the bar. Called on the browser
// window's thread.
namespace platform::browser {

// Implemented by the bar.
class IInputObject : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{68284FAA-6A48-11D0-8C78-00C04FD918B4}");
  using Parent = com::IUnknown;

  // Takes the keyboard focus (activate) or lets it go.
  virtual HRESULT UIActivateIO(bool activate, const Msg* message) noexcept = 0;
  // S_OK while the bar holds the focus, else S_FALSE.
  virtual HRESULT HasFocusIO() noexcept = 0;
  // A key message for the bar: S_OK when it was used, S_FALSE when the browser should go on.
  virtual HRESULT TranslateAcceleratorIO(const Msg& message) noexcept = 0;

 protected:
  ~IInputObject() = default;
};

// Implemented by the site; the host records the changes.
class IInputObjectSite : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{F1DB8392-7331-11D0-8C99-00A0C92DBFE8}");
  using Parent = com::IUnknown;

  virtual HRESULT OnFocusChangeIS(com::IUnknown* object, bool hasFocus) noexcept = 0;

 protected:
  ~IInputObjectSite() = default;
};

}  // namespace platform::browser
