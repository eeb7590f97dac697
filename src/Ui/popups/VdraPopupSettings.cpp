#include "Ui/popups/VdraPopupSettings.h"

#include <filesystem>
#include <memory>

#include "platform/core/Paths.h"

namespace {

std::unique_ptr<util::ConfigFile>& store() {
  static std::unique_ptr<util::ConfigFile> settings;
  return settings;
}

}  // namespace

util::ConfigFile& popupSettings() {
  if (!store()) LoadPopupSettings();
  return *store();
}

void LoadPopupSettings() {
  const std::string file = platform::mapPath("c:\\Program Files\\vindara\\data\\popup_config.ini").string();
  const bool existed = std::filesystem::exists(file);
  store() = std::make_unique<util::ConfigFile>(file);
  if (existed) return;
  struct Event {
    const char* name;
    const char* answer;
    const char* show;
  };
  static constexpr Event kDefaults[] = {
      {"IAM_HERE", "Yes", "Yes"},           {"TEMPLATE_SEARCH", "Yes", "No"}, {"TEMPLATE_FOUND", "Yes", "No"},
      {"TEMPLATE_GENERATION", "No", "Yes"}, {"TEMPLATE_STORE", "Yes", "No"},  {"CONTENT_STORE", "Yes", "Yes"},
  };
  for (const Event& event : kDefaults) {
    store()->set(std::string("/") + event.name + "_default", event.answer);
    store()->set(std::string("/") + event.name + "_show", event.show);
  }
  store()->save();
}

void FreePopupSettings() { store().reset(); }
