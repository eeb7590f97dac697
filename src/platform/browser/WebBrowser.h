#pragma once

#include "platform/browser/HtmlDocument.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

// A browser as its hosted objects see it: the browser window (a site that belongs to one
// answers the browser service for it), each frame of its page, and the bar page's own browser
// control. Its IDispatch identity tells frames apart in navigation events. The browser window
// also answers IEventSource (platform/browser/BrowserEvents.h). Called on the browser window's
// thread.
namespace platform::browser {

using com::Variant;

class IWebBrowser2 : public com::IDispatch {
 public:
  static constexpr Guid kIid = com::guidOf("{D30C1661-CDAF-11D0-8A3E-00C04FC9E26E}");
  using Parent = com::IDispatch;

  // Shows or hides the bar of class `clsid` (a text variant holding the braced class id) in
  // this window: `show` is a boolean variant; `size` is empty or an integer, kept for the
  // host. E_INVALIDARG for a class id that is not text or not a registered bar.
  virtual HRESULT ShowBrowserBar(const Variant& clsid, const Variant& show, const Variant& size) noexcept = 0;
  // The document this browser shows now; E_FAIL while it shows none.
  virtual HRESULT GetDocument(IHtmlDocument** out) noexcept = 0;

 protected:
  ~IWebBrowser2() = default;
};

}  // namespace platform::browser
