#pragma once

#include "platform/com/Unknown.h"

// Services of a site by service id; a bar finds the browser window it sits in through the
// browser service. Called on the browser window's thread.
namespace platform::browser {

using com::Guid;
using com::HRESULT;

// The browser window's IWebBrowser2.
inline constexpr Guid kSidWebBrowserApp = com::guidOf("{0002DF05-0000-0000-C000-000000000046}");

class IServiceProvider : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{6D5140C1-7436-11CE-8034-00AA006009FA}");
  using Parent = com::IUnknown;

  // Interface `iid` of service `service` in *out; E_NOINTERFACE for an unknown service.
  virtual HRESULT QueryService(const Guid& service, const Guid& iid, void** out) noexcept = 0;

 protected:
  ~IServiceProvider() = default;
};

}  // namespace platform::browser
