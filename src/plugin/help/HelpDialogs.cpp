#include "plugin/help/detail/HelpDialogs.h"

#include <string>

#include "plugin/module/ModuleInfo.h"
#include "plugin/help/detail/VdraMessageBox.h"
#include "plugin/help/detail/VdraSimpleMessageBox.h"

namespace vdrabar {

HelpAnswer showSimpleHelp(platform::browser::IHostServices& host, std::string_view text,
                          std::string_view boxCaption) {
  auto dialog = platform::com::Object<platform::browser::IDialogHandler>::create<VdraSimpleMessageBox>(
      std::string(text), std::string(boxCaption));
  return dialog ? dialog->run(host) : HelpAnswer::ShowAgain;
}

HelpAnswer showCaptureHelp(platform::browser::IHostServices& host) {
  auto dialog = platform::com::Object<platform::browser::IDialogHandler>::create<VdraMessageBox>(
      std::string(), ownResources());
  return dialog ? dialog->run(host) : HelpAnswer::ShowAgain;
}

}  // namespace vdrabar
