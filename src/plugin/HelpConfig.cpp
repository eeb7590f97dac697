#include "plugin/HelpConfig.h"

#include "Util/ConfigFile.h"
#include "platform/core/Paths.h"

namespace vdrabar {
namespace {

ConfigFile loadHelpConfig() {
  return ConfigFile(platform::mapPath("c:\\Program Files\\vindara\\data\\help_config.ini").string());
}

}  // namespace

int helpSetting(const std::string& key) {
  ConfigFile config = loadHelpConfig();
  return configNumber(config.getOrNumber("", key, 1).toString());
}

void offerHelp(const std::string& key, const std::function<HelpAnswer()>& help) {
  if (helpSetting(key) != 1) return;
  if (help() != HelpAnswer::DontShowAgain) return;
  ConfigFile config = loadHelpConfig();  // as it is now: the dialog may have been open for long
  config.set("/" + key, "0");
  config.save();
}

}  // namespace vdrabar
