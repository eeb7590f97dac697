#pragma once

#include "platform/browser/BrowserControl.h"
#include "platform/browser/InputObject.h"
#include "platform/com/Object.h"

// Follows the keyboard focus of the bar page's rendering window and tells the band site, so that
// the browser knows when the bar holds the focus. Owned by its bar, which unhooks it before it
// goes (the bar's control keeps a reference while hooked; the hook keeps only a plain pointer to
// the bar). Called on the browser window's thread.
namespace vdrabar {

class BandFocusHook final : public platform::com::Object<platform::browser::IFocusSink> {
 public:
  // `bar` is the object the site is told about.
  explicit BandFocusHook(platform::browser::IInputObject* bar) : bar_(bar) {}

  // Takes the site's IInputObjectSite; false when it has none.
  bool setSite(platform::com::IUnknown* site);
  // Follows `control`'s rendering window from now on (replacing an earlier one).
  void hook(platform::browser::IBrowserControl* control);
  void unhook();
  void forgetSite() { site_.reset(); }

  bool hasFocus() const { return hasFocus_; }
  bool hooked() const { return window_ != 0; }
  // Gives the hooked window the focus; false when none is hooked.
  bool focus();

  // A focus change of the hooked window; only a change from or to another window counts.
  void OnFocusChange(bool hasFocus, platform::browser::WindowId other) noexcept override;

 private:
  platform::browser::IInputObject* bar_;
  platform::com::ComPtr<platform::browser::IInputObjectSite> site_;
  platform::com::ComPtr<platform::browser::IBrowserControl> control_;
  platform::browser::WindowId window_ = 0;
  bool hasFocus_ = false;
};

}  // namespace vdrabar
