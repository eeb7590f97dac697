#include "plugin/explorer/detail/BandFocusHook.h"

namespace vdrabar {

namespace browser = platform::browser;
namespace com = platform::com;

bool BandFocusHook::setSite(com::IUnknown* site) {
  site_ = com::queryInterface<browser::IInputObjectSite>(site);
  return static_cast<bool>(site_);
}

void BandFocusHook::hook(browser::IBrowserControl* control) {
  unhook();
  browser::WindowId window = 0;
  if (!control || com::failed(control->GetRenderWindow(&window)) || window == 0) return;
  if (com::failed(control->SetFocusSink(this))) return;
  control_ = com::ComPtr<browser::IBrowserControl>(control);
  window_ = window;
}

void BandFocusHook::unhook() {
  if (control_) control_->SetFocusSink(nullptr);
  control_.reset();
  window_ = 0;
  hasFocus_ = false;
}

bool BandFocusHook::focus() {
  if (!control_) return false;
  control_->Focus();
  return true;
}

void BandFocusHook::OnFocusChange(bool hasFocus, browser::WindowId other) noexcept {
  if (other == 0) return;
  hasFocus_ = hasFocus;
  if (site_) site_->OnFocusChangeIS(bar_, hasFocus);
}

}  // namespace vdrabar
