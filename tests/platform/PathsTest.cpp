#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct PathCase {
  const char* fixedName;
  const char* underRoot;  // expected path below the install root, or null when not mapped
  const char* asIs;       // expected path when not mapped
};

const PathCase kPathCases[] = {
    {"c:\\Program Files\\vindara\\data\\proxy_config.ini", "data/proxy_config.ini", nullptr},
    {"C:\\Program Files\\Vindara\\data\\xml", "data/xml", nullptr},
    {"c:\\progra~1\\vindara\\vindaraupdater.exe", "vindaraupdater", nullptr},
    {"C:\\PROGRA~1\\VINDARA\\Vindara.exe", "vindara", nullptr},
    {"c:\\Program Files\\Vindara\\", "", nullptr},
    {"c:/Program Files/Vindara//data//gen_config.ini", "data/gen_config.ini", nullptr},
    {"c:\\Program Files\\Vindara\\detector_keywords.ini", "detector_keywords.ini", nullptr},
    {"c:\\Program Files\\VindaraX\\a", nullptr, "c:/Program Files/VindaraX/a"},
    {"page-recved.html", nullptr, "page-recved.html"},
    {"/var/tmp/x", nullptr, "/var/tmp/x"},
};

TEST(Paths, FixedNamesMapToTheInstallRoot) {
  setenv("VINDARA_HOME", "/opt/test-root", 1);
  for (const auto& c : kPathCases) {
    const std::filesystem::path mapped = platform::mapPath(c.fixedName);
    if (c.underRoot != nullptr) {
      EXPECT_EQ(mapped.lexically_normal(),
                (std::filesystem::path("/opt/test-root") / c.underRoot).lexically_normal())
          << c.fixedName;
    } else {
      EXPECT_EQ(mapped, std::filesystem::path(c.asIs)) << c.fixedName;
    }
  }
}

TEST(Paths, RootsComeFromTheEnvironment) {
  const std::string savedHome = std::getenv("VINDARA_HOME");
  const std::string savedData = std::getenv("XDG_DATA_HOME");
  setenv("VINDARA_HOME", "/r", 1);
  setenv("XDG_DATA_HOME", "/d", 1);
  EXPECT_EQ(platform::installRoot(), "/r");
  EXPECT_EQ(platform::dataFolder(), "/r/data");
  EXPECT_EQ(platform::appDataFolder(), "/d");
  setenv("VINDARA_HOME", "", 1);
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(platform::installRoot(), "/home/u/.vindara");
  EXPECT_EQ(platform::appDataFolder(), "/home/u/.local/share");
  setenv("VINDARA_HOME", savedHome.c_str(), 1);
  setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}

TEST(Paths, ConfigFolderFollowsXdgConfigHomeThenHome) {
  struct Case {
    const char* config;  // null: unset
    const char* expected;
  };
  const Case cases[] = {
      {"/c", "/c"},
      {"/c/with space/", "/c/with space/"},
      {"", "/home/u/.config"},
      {nullptr, "/home/u/.config"},
  };
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = saved != nullptr ? saved : "";
  const std::string savedHome = std::getenv("HOME");
  setenv("HOME", "/home/u", 1);
  for (const Case& c : cases) {
    if (c.config != nullptr) {
      setenv("XDG_CONFIG_HOME", c.config, 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(platform::configFolder(), c.expected) << (c.config ? c.config : "(unset)");
  }
  setenv("HOME", savedHome.c_str(), 1);
  if (saved != nullptr) {
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
