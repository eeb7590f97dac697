#include "plugin/help/HelpConfig.h"

#include "Util/ConfigFile.h"
#include "platform/core/Paths.h"

namespace vdrabar {
namespace {

util::ConfigFile loadHelpConfig() {
  return util::ConfigFile(platform::mapPath("c:\\Program Files\\vindara\\data\\help_config.ini").string());
}

}  // namespace

int helpSetting(const std::string& key) {
  util::ConfigFile config = loadHelpConfig();
  return util::configNumber(config.getOrNumber("", key, 1).toString());
}

void offerHelp(const std::string& key, const std::function<HelpAnswer()>& help) {
  if (helpSetting(key) != 1) return;
  if (help() != HelpAnswer::DontShowAgain) return;
  util::ConfigFile config = loadHelpConfig();  // as it is now: the dialog may have been open for long
  config.set("/" + key, "0");
  config.save();
}

}  // namespace vdrabar
