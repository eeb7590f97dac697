#include "Ui/options/detail/VdraHelpOptions.h"

#include "platform/core/Paths.h"

VdraHelpOptions::VdraHelpOptions(std::filesystem::path file) : file_(file.string()) {
  for (const char* key : kKeys) {
    if (file_.getOr("", key, "").toString().empty()) file_.set(std::string("/") + key, "1");
  }
  file_.save();
}

std::filesystem::path VdraHelpOptions::defaultFile() {
  return platform::mapPath("c:\\Program Files\\vindara\\data\\help_config.ini");
}

bool VdraHelpOptions::shows(const std::string& key) { return file_.getOr("", key, "").toString() == "1"; }

void VdraHelpOptions::setShown(const std::string& key, bool shown) {
  file_.set("/" + key, shown ? "1" : "0");
  file_.save();
}
