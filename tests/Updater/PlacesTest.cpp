#include "Updater/VdraUpdatePlaces.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"

namespace {

using testing_support::TempFolder;

TEST(UpdatePlaces, FileNamesAreSingleSegments) {
  for (const char* name : {"vindara", "Vindara.exe", "lib-1.2.so", "a..b"}) {
    EXPECT_TRUE(Vdra::isSafeFileName(name)) << name;
  }
  for (const char* name : {"", ".", "..", ".hidden", "../x", "a/b", "a\\b", "..\\x", "/etc/passwd"}) {
    EXPECT_FALSE(Vdra::isSafeFileName(name)) << name;
  }
  EXPECT_FALSE(Vdra::isSafeFileName(std::string("a\0b", 3)));
}

TEST(UpdatePlaces, SubFoldersAreRelativeWithoutClimbing) {
  for (const char* folder : {"plugins", "plugins/x", "plugins\\x", "a..b", "./plugins"}) {
    EXPECT_TRUE(Vdra::isSafeSubFolder(folder)) << folder;
  }
  for (const char* folder : {"", "..", "../x", "plugins/../..", "x\\..\\..", "/etc", "\\x", "c:\\x"}) {
    EXPECT_FALSE(Vdra::isSafeSubFolder(folder)) << folder;
  }
}

struct PlaceCase {
  const char* text;
  const char* expected;  // relative to the root; nullptr when refused
};

const PlaceCase kPlaceCases[] = {
    {"c:\\Program Files\\Vindara\\", ""},
    {"C:\\PROGRAM FILES\\VINDARA\\data//x.dll", "data/x.dll"},
    {"c:\\progra~1\\vindara\\plugins\\", "plugins/"},
    {"c:\\Program Files\\Vindara\\Vindara.exe", "vindara"},
    {"updates/", "updates/"},                       // a plain relative path
    {"c:\\Program Files\\Vindara\\..\\", nullptr},  // climbs out
    {"c:\\Program Files\\Vindara\\data\\..\\..\\x", nullptr},
    {"../x", nullptr},
    {"/etc/", nullptr},
    {"c:\\Windows\\", nullptr},  // another place on the drive
    {"d:\\", nullptr},
    {"link/x", nullptr},  // through a link that leaves the root
};

TEST(UpdatePlaces, PlacesResolveInsideTheInstallRoot) {
  TempFolder root;
  TempFolder elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.path(), root / "link");
  const std::string savedRoot = std::getenv("VINDARA_HOME");
  setenv("VINDARA_HOME", root.path().c_str(), 1);
  for (const auto& c : kPlaceCases) {
    const auto place = Vdra::resolvePlace(c.text, root.path());
    if (c.expected == nullptr) {
      EXPECT_FALSE(place) << c.text << " -> " << place.value_or("");
    } else {
      ASSERT_TRUE(place) << c.text;
      EXPECT_EQ(*place, (root.path() / c.expected).lexically_normal()) << c.text;
    }
  }
  setenv("VINDARA_HOME", savedRoot.c_str(), 1);
}

}  // namespace
