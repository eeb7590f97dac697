#pragma once

#include <cstdlib>
#include <string>

#include "TempFolder.h"

namespace ui_test {

// Points the install root, the user's data folder and the user's configuration folder (where the
// autostart entry goes) at temporary folders for its lifetime.
class UiHome {
 public:
  UiHome() {
    setenv("VINDARA_HOME", (home_ / "install").c_str(), 1);
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
  }
  ~UiHome() {
    unsetenv("VINDARA_HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
  }
  UiHome(const UiHome&) = delete;
  UiHome& operator=(const UiHome&) = delete;

  std::filesystem::path install(const std::string& name) const { return home_ / "install" / name; }
  std::filesystem::path data(const std::string& name) const { return home_ / "data" / name; }
  std::filesystem::path config(const std::string& name) const { return home_ / "config" / name; }

 private:
  testing_support::TempFolder home_{"vindara-ui"};
};

}  // namespace ui_test
