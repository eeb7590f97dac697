#include "plugin/explorer/BHOObj.h"

#include "platform/browser/WebBrowser.h"
#include "plugin/help/HelpConfig.h"

namespace vdrabar {

using platform::com::ComPtr;
using platform::com::S_OK;
using platform::com::Variant;

platform::com::HRESULT BHOObj::GetIDsOfNames(const Guid& iid, std::span<const std::string_view> names,
                                             platform::com::DispId* ids) noexcept {
  return interfaceInfo(IBHOObj::kIid).idsOfNames(iid, names, ids);
}

platform::com::HRESULT BHOObj::Invoke(platform::com::DispId id, const Guid& iid, std::uint16_t kind,
                                      std::span<const Variant> args, Variant*) noexcept {
  // No members: every call ends in the checks.
  return interfaceInfo(IBHOObj::kIid).checkInvoke(id, iid, kind, args.size(), nullptr);
}

platform::com::HRESULT BHOObj::SetSite(platform::com::IUnknown* site) noexcept {
  site_ = ComPtr<platform::com::IUnknown>(site);
  if (!site) return S_OK;
  const auto browser = platform::com::queryInterface<platform::browser::IWebBrowser2>(site);
  if (!browser) return S_OK;
  const Variant bar(kClsidHTMLCtrlText);
  browser->ShowBrowserBar(bar, Variant(true), Variant());
  try {
    if (helpSetting("default_open") != 1) browser->ShowBrowserBar(bar, Variant(false), Variant());
  } catch (...) {
    // Reading the settings file must not let an exception out to the browser; the bar stays open.
  }
  return S_OK;
}

platform::com::HRESULT BHOObj::GetSite(const Guid& iid, void** out) noexcept {
  if (!out) return platform::com::E_POINTER;
  *out = nullptr;
  if (!site_) return platform::com::E_FAIL;
  return site_->QueryInterface(iid, out);
}

}  // namespace vdrabar
