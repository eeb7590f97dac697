#pragma once

#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

// The browser window as its hosted objects see it. A site that belongs to a browser window
// answers QueryInterface for IWebBrowser2; the browser host implements it. Called on the
// browser window's thread.
namespace platform::browser {

using com::Guid;
using com::HRESULT;
using com::Variant;

class IWebBrowser2 : public com::IDispatch {
 public:
  static constexpr Guid kIid = com::guidOf("{D30C1661-CDAF-11D0-8A3E-00C04FC9E26E}");
  using Parent = com::IDispatch;

  // Shows or hides the bar of class `clsid` (a text variant holding the braced class id) in
  // this window: `show` is a boolean variant; `size` is empty or an integer, kept for the
  // host. E_INVALIDARG for a class id that is not text or not a registered bar.
  virtual HRESULT ShowBrowserBar(const Variant& clsid, const Variant& show, const Variant& size) noexcept = 0;

 protected:
  ~IWebBrowser2() = default;
};

}  // namespace platform::browser
