#pragma once

#include "platform/com/Object.h"
#include "plugin/module/TypeLib.h"

// The bar page's window.external: the page's script reaches its bar through it by name (in any
// letter case, as the type library resolves them). Made only by its bar, which it points back to
// with a plain pointer; the bar clears it before it goes, and every member then does nothing.
// Every member answers S_OK once the call's form is right. Called on the browser window's
// thread.
namespace vdrabar {

class HTMLCtrl;

class UIObj final : public platform::com::Object<IUIObj> {
 public:
  using HRESULT = platform::com::HRESULT;

  void setOwner(HTMLCtrl* owner) { owner_ = owner; }

  HRESULT GetIDsOfNames(const Guid& iid, std::span<const std::string_view> names,
                        platform::com::DispId* ids) noexcept override;
  HRESULT Invoke(platform::com::DispId id, const Guid& iid, std::uint16_t kind,
                 std::span<const platform::com::Variant> args,
                 platform::com::Variant* result) noexcept override;

 private:
  friend class platform::com::Object<IUIObj>;
  UIObj() = default;

  void mapPage();

  HTMLCtrl* owner_ = nullptr;
};

}  // namespace vdrabar
