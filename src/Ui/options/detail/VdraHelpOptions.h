#pragma once

#include <filesystem>
#include <string>

#include "Util/ConfigFile.h"

// The plug-in's help messages in help_config.ini: per key "1" shows the message, "0" hides it.
// Opening fills every empty or missing key with "1" and saves; each change is saved at once.
// Owned by the Help Messages page while it is open; GUI thread.
class VdraHelpOptions {
 public:
  static constexpr const char* kKeys[] = {"captureVal", "alertVal", "launchVal", "default_open"};

  explicit VdraHelpOptions(std::filesystem::path file = defaultFile());

  // True when `key` holds "1".
  bool shows(const std::string& key);
  void setShown(const std::string& key, bool shown);

  static std::filesystem::path defaultFile();

 private:
  util::ConfigFile file_;
};
