#pragma once

#include <string_view>

#include "platform/browser/HostServices.h"

// The bar's two help messages, shown modally through the host's dialog service. The caller
// decides when each is due and stores the answer (help_config.ini).
namespace vdrabar {

// Whether the user asked not to see a help message again (only OK with the box ticked says so).
enum class HelpAnswer { ShowAgain, DontShowAgain };

// Help dialog 214: `text` in the drawing area, `boxCaption` on the check box.
HelpAnswer showSimpleHelp(platform::browser::IHostServices& host, std::string_view text,
                          std::string_view boxCaption);

// Help dialog 215: the capture hints and the animated picture.
HelpAnswer showCaptureHelp(platform::browser::IHostServices& host);

}  // namespace vdrabar
