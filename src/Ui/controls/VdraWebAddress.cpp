#include "Ui/controls/VdraWebAddress.h"

#include "Util/StringHelpers.h"
#include "platform/core/Trace.h"
#include "platform/ui/Desktop.h"

std::string hostText(const std::string& address) {
  std::string host = util::replaceAll(address, "http://", "");
  if (host == address) host = util::replaceAll(address, "https://", "");
  return host.substr(0, host.find('/'));
}

bool openWebAddress(const std::string& address) {
  return openWebAddress(address, platform::ui::openWithDesktop);
}

bool openWebAddress(const std::string& address, const std::function<bool(const std::string&)>& desktop) {
  const std::string lower = util::toLowerText(address);
  if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) {
    platform::trace("openWebAddress: not a web address; not opened\n");
    return false;
  }
  return desktop(address);
}
