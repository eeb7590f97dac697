#pragma once

#include "platform/browser/ObjectWithSite.h"
#include "platform/com/Object.h"
#include "plugin/module/TypeLib.h"

// The browser helper object: the browser makes one for each browser window and hands it the
// window's site; it opens the bar in that window and closes it again at once when the user
// switched the bar off (default_open in help_config.ini other than 1). It keeps nothing but the
// site. Apartment-threaded: only its window's thread calls it.
namespace vdrabar {

class BHOObj final : public platform::com::Object<IBHOObj, platform::browser::IObjectWithSite> {
 public:
  using HRESULT = platform::com::HRESULT;

  HRESULT GetIDsOfNames(const Guid& iid, std::span<const std::string_view> names,
                        platform::com::DispId* ids) noexcept override;
  HRESULT Invoke(platform::com::DispId id, const Guid& iid, std::uint16_t kind,
                 std::span<const platform::com::Variant> args,
                 platform::com::Variant* result) noexcept override;

  HRESULT SetSite(platform::com::IUnknown* site) noexcept override;
  HRESULT GetSite(const Guid& iid, void** out) noexcept override;

 private:
  friend class platform::com::Object<IBHOObj, platform::browser::IObjectWithSite>;
  BHOObj() = default;

  platform::com::ComPtr<platform::com::IUnknown> site_;
};

}  // namespace vdrabar
