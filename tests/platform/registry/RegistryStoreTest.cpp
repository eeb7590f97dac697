#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/registry/HiveText.h"

namespace platform::registry {
namespace {

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

com::HRESULT setText(Registry& registry, Hive hive, const std::string& path, const std::string& text) {
  registry[hive].create(path)->setValue("", RegistryValue::text(text));
  return com::S_OK;
}

TEST(RegistryStore, ChangesLandInOneFilePerHive) {
  TempFolder temp;
  RegistryStore store(temp / "registry");
  ASSERT_EQ(store.update([](Registry& r) {
    setText(r, Hive::ClassesRoot, "A\\B", "classes");
    return setText(r, Hive::CurrentUser, "Software\\X", "user");
  }),
            com::S_OK);
  EXPECT_EQ(readFile(temp / "registry/HKEY_CLASSES_ROOT.keys"), "[A]\n[A\\B]\n@=s\"classes\"\n");
  EXPECT_EQ(readFile(temp / "registry/HKEY_CURRENT_USER.keys"), "[Software]\n[Software\\X]\n@=s\"user\"\n");
  EXPECT_FALSE(std::filesystem::exists(temp / "registry/HKEY_LOCAL_MACHINE.keys"));

  const auto read = store.read();
  ASSERT_TRUE(read);
  EXPECT_EQ((*read)[Hive::ClassesRoot].find("a\\b")->value("")->bytes, "classes");
}

TEST(RegistryStore, AFailedChangeOrAnUnreadableHiveSavesNothing) {
  TempFolder temp;
  RegistryStore store(temp / "registry");
  ASSERT_EQ(store.update([](Registry& r) { return setText(r, Hive::ClassesRoot, "Kept", "1"); }), com::S_OK);
  const std::string before = readFile(temp / "registry/HKEY_CLASSES_ROOT.keys");

  EXPECT_EQ(store.update([](Registry& r) {
    setText(r, Hive::ClassesRoot, "Lost", "1");
    return com::E_ACCESSDENIED;
  }),
            com::E_ACCESSDENIED);
  EXPECT_EQ(readFile(temp / "registry/HKEY_CLASSES_ROOT.keys"), before);

  writeFile(temp / "registry/HKEY_LOCAL_MACHINE.keys", "garbage\n");
  EXPECT_EQ(store.update([](Registry& r) { return setText(r, Hive::ClassesRoot, "Lost", "1"); }),
            com::REGDB_E_WRITEREGDB);
  EXPECT_EQ(readFile(temp / "registry/HKEY_CLASSES_ROOT.keys"), before);
  EXPECT_EQ(readFile(temp / "registry/HKEY_LOCAL_MACHINE.keys"), "garbage\n");
  EXPECT_FALSE(store.read());
}

TEST(RegistryStore, AFolderThatCannotBeMadeFailsTheChange) {
  TempFolder temp;
  writeFile(temp / "registry", "a regular file where the folder should be");
  RegistryStore store(temp / "registry");
  bool ran = false;
  EXPECT_EQ(store.update([&](Registry&) {
    ran = true;
    return com::S_OK;
  }),
            com::REGDB_E_WRITEREGDB);
  EXPECT_FALSE(ran);
  EXPECT_EQ(readFile(temp / "registry"), "a regular file where the folder should be");
}

TEST(RegistryStore, ConcurrentChangesAreSerialised) {
  TempFolder temp;
  const auto folder = temp / "registry";
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([folder] {
      RegistryStore store(folder);  // each its own lock descriptor, like separate processes
      for (int i = 0; i < 25; ++i) {
        store.update([](Registry& r) {
          RegistryKey* key = r[Hive::LocalMachine].create("Counter");
          const RegistryValue* old = key->value("n");
          key->setValue("n", RegistryValue::numberValue(old ? old->number + 1 : 1));
          return com::S_OK;
        });
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const auto read = RegistryStore(folder).read();
  ASSERT_TRUE(read);
  EXPECT_EQ((*read)[Hive::LocalMachine].find("Counter")->value("n")->number, 100u);
}

}  // namespace
}  // namespace platform::registry
