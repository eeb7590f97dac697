#include "Ui/popups/VdraPopupSettings.h"

#include <algorithm>
#include <iterator>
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
  store() = std::make_unique<util::ConfigFile>(file);
  struct Event {
    const char* name;
    const char* answer;
    const char* show;
  };
  static constexpr Event kDefaults[] = {
      {"IAM_HERE", "Yes", "Yes"},           {"TEMPLATE_SEARCH", "Yes", "No"}, {"TEMPLATE_FOUND", "Yes", "No"},
      {"TEMPLATE_GENERATION", "No", "Yes"}, {"TEMPLATE_STORE", "Yes", "No"},  {"CONTENT_STORE", "Yes", "Yes"},
  };
  // A missing key counts as "Yes", so a file that gave none of them (missing, unreadable or
  // empty) would answer every question "Yes" and, on a time-out, open the bar for a capture by
  // hand: such a file gets the defaults. Its other keys stay. A file holding some of the keys is
  // the user's choice and is left as it is.
  const auto key = [](const Event& event, const char* suffix) {
    return std::string("/") + event.name + suffix;
  };
  const auto& entries = store()->entries();
  const bool holdsAny = std::any_of(std::begin(kDefaults), std::end(kDefaults), [&](const Event& event) {
    return entries.contains(key(event, "_default")) || entries.contains(key(event, "_show"));
  });
  if (holdsAny) return;
  for (const Event& event : kDefaults) {
    store()->set(key(event, "_default"), event.answer);
    store()->set(key(event, "_show"), event.show);
  }
  store()->save();
}

void FreePopupSettings() { store().reset(); }
