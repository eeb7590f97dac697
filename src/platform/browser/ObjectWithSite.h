#pragma once

#include "platform/com/Unknown.h"

// The site link between a browser and an object it hosts (a helper object, a bar): the browser
// hands the object its site once after creating it and a null site before letting it go.
// Called on the browser window's thread.
namespace platform::browser {

using com::Guid;
using com::HRESULT;

class IObjectWithSite : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{FC4801A3-2BA9-11CF-A229-00AA003D7352}");
  using Parent = com::IUnknown;

  // Stores `site` (with a reference; null drops the stored one).
  virtual HRESULT SetSite(com::IUnknown* site) noexcept = 0;
  // The stored site's interface `iid` in *out: E_POINTER without `out`, E_FAIL without a site,
  // E_NOINTERFACE when the site lacks it.
  virtual HRESULT GetSite(const Guid& iid, void** out) noexcept = 0;

 protected:
  ~IObjectWithSite() = default;
};

}  // namespace platform::browser
