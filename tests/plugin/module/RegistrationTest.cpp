// DllRegisterServer and DllUnregisterServer against a key store in the test's install root.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "Util/StringHelpers.h"
#include "browser/PluginLibrary.h"
#include "platform/core/Paths.h"
#include "platform/registry/HiveText.h"
#include "platform/registry/RegistryStore.h"

namespace {

using namespace platform::com;
using platform::registry::Hive;
using platform::registry::hiveFileName;
using testing_support::readFile;
using testing_support::writeFile;
using vindara::testing::browser::PluginLibrary;

constexpr Hive kHives[] = {Hive::ClassesRoot, Hive::LocalMachine, Hive::CurrentUser};

std::filesystem::path registryFolder() { return platform::installRoot() / "registry"; }

std::string hiveText(Hive hive) { return readFile(registryFolder() / hiveFileName(hive)); }

// The fixture of a hive, with %MODULE% standing for the library's path and %MODULEDIR% for its
// folder.
std::string expectedHive(Hive hive) {
  std::string text =
      readFile(std::filesystem::path(IEVDRABAR_FIXTURES) / ("registered-" + std::string(hiveFileName(hive))));
  const auto module = std::filesystem::path(IEVDRABAR_LIBRARY).lexically_normal();
  text = util::replaceAll(std::move(text), "%MODULEDIR%", module.parent_path().string());
  text = util::replaceAll(std::move(text), "%MODULE%", module.string());
  return text;
}

// A store as a machine has it before the plug-in: shared parents with other programs' keys.
const char* const kSeed[] = {
    // HKEY_CLASSES_ROOT
    ("[CLSID]\n[CLSID\\{11111111-0000-0000-0000-000000000000}]\n@=s\"Another\"\n[Interface]\n"
     "[Interface\\{22222222-0000-0000-0000-000000000000}]\n@=s\"IAnother\"\n[TypeLib]\n"
     "[TypeLib\\{33333333-0000-0000-0000-000000000000}]\n"),
    // HKEY_LOCAL_MACHINE
    ("[Software]\n[Software\\Microsoft]\n[Software\\Microsoft\\Internet Explorer]\n"
     "[Software\\Microsoft\\Internet Explorer\\Explorer Bars]\n"
     "[Software\\Microsoft\\Internet Explorer\\Explorer Bars\\{11111111-0000-0000-0000-000000000000}]\n"
     "\"BarSize\"=b\"10\"\n[Software\\Microsoft\\Internet "
     "Explorer\\Extensions]\n[Software\\Microsoft\\Windows]\n"
     "[Software\\Microsoft\\Windows\\CurrentVersion]\n["
     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer]\n"
     "[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects]\n"
     "[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper "
     "Objects\\{44444444-0000-0000-0000-000000000000}]\n"),
    // HKEY_CURRENT_USER
    ("[Software]\n[Software\\Microsoft]\n[Software\\Microsoft\\Internet Explorer]\n"
     "[Software\\Microsoft\\Internet Explorer\\Explorer Bars]\n\"Other\"=s\"kept\"\n"),
};

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.loaded()) << library_.error();
    std::filesystem::remove_all(registryFolder());
  }
  void seed() {
    for (const Hive hive : kHives)
      writeFile(registryFolder() / hiveFileName(hive), kSeed[static_cast<int>(hive)]);
  }
  PluginLibrary library_{IEVDRABAR_LIBRARY};
};

TEST_F(Registration, WritesTheKeysOfTheScriptsTypeLibraryAndCategory) {
  ASSERT_EQ(library_.registerServer(), S_OK);
  for (const Hive hive : kHives) EXPECT_EQ(hiveText(hive), expectedHive(hive)) << hiveFileName(hive);
}

TEST_F(Registration, TwiceEqualsOnceAndForceRemoveKeysAreReplaced) {
  ASSERT_EQ(library_.registerServer(), S_OK);
  ASSERT_EQ(platform::registry::RegistryStore().update([](platform::registry::Registry& registry) {
    registry[Hive::ClassesRoot]
        .find("CLSID\\{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}")
        ->setValue("Stray", platform::registry::RegistryValue::text("x"));
    registry[Hive::LocalMachine].create(
        "Software\\Microsoft\\Internet Explorer\\Explorer Bars\\{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}\\Old");
    return S_OK;
  }),
            S_OK);
  ASSERT_EQ(library_.registerServer(), S_OK);
  for (const Hive hive : kHives) EXPECT_EQ(hiveText(hive), expectedHive(hive)) << hiveFileName(hive);
}

TEST_F(Registration, ClearsTheBrowsersCachedBarLists) {
  const std::string caches =
      "[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Discardable\\PostSetup\\Component Categories"
      "\\{00021493-0000-0000-C000-000000000046}\\Enum]\n\"Implementing\"=b\"0102\"\n"
      "[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Discardable\\PostSetup\\Component Categories"
      "\\{00021494-0000-0000-C000-000000000046}\\Enum]\n\"Implementing\"=b\"0304\"\n";
  writeFile(registryFolder() / hiveFileName(Hive::CurrentUser), caches);
  ASSERT_EQ(library_.registerServer(), S_OK);
  const auto user = platform::registry::readHiveText(hiveText(Hive::CurrentUser));
  ASSERT_TRUE(user);
  const std::string categories =
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Discardable\\PostSetup\\Component "
      "Categories\\";
  for (const char* category :
       {"{00021493-0000-0000-C000-000000000046}", "{00021494-0000-0000-C000-000000000046}"}) {
    EXPECT_NE(user->find(categories + category), nullptr) << category;
    EXPECT_EQ(user->find(categories + category + "\\Enum"), nullptr) << category;
  }
}

TEST_F(Registration, UnregisteringRestoresTheStoreAndKeepsOthersKeys) {
  seed();
  ASSERT_EQ(library_.registerServer(), S_OK);
  EXPECT_NE(hiveText(Hive::ClassesRoot), kSeed[0]);
  ASSERT_EQ(library_.unregisterServer(), S_OK);
  for (const Hive hive : kHives)
    EXPECT_EQ(hiveText(hive), kSeed[static_cast<int>(hive)]) << hiveFileName(hive);
}

TEST_F(Registration, AStoreThatCannotBeWrittenFailsUnchanged) {
  // Root ignores permissions, so the folder is made impossible: a regular file in its place.
  std::filesystem::create_directories(registryFolder().parent_path());
  writeFile(registryFolder(), "not a folder");
  EXPECT_EQ(library_.registerServer(), REGDB_E_WRITEREGDB);
  EXPECT_EQ(library_.unregisterServer(), REGDB_E_WRITEREGDB);
  EXPECT_EQ(readFile(registryFolder()), "not a folder");

  // A hive that is not a hive: nothing is written to the others either.
  std::filesystem::remove(registryFolder());
  seed();
  writeFile(registryFolder() / hiveFileName(Hive::CurrentUser), "[broken\n");
  EXPECT_EQ(library_.registerServer(), REGDB_E_WRITEREGDB);
  EXPECT_EQ(hiveText(Hive::ClassesRoot), kSeed[0]);
  EXPECT_EQ(hiveText(Hive::LocalMachine), kSeed[1]);
  EXPECT_EQ(hiveText(Hive::CurrentUser), "[broken\n");
}

}  // namespace
