#include "Updater/detail/VdraFileReplace.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

// A place with an installed file, a new download and the backup folder.
struct ReplaceFixture : testing::Test {
  TempFolder folder;
  fs::path installed = folder / "app" / "vindara";
  fs::path fresh = folder / "app" / "data" / "vindara";
  fs::path backups = folder / "backup";
  fs::path backup = backups / "vindara.OldExecutable.bak";

  void SetUp() override {
    writeFile(installed, "old");
    ::chmod(installed.c_str(), 0755);
    writeFile(fresh, "new");
    ::chmod(fresh.c_str(), 0600);
  }
};

TEST_F(ReplaceFixture, NewFileTakesThePlaceAndTheOldOneIsKept) {
  writeFile(backup, "older backup");
  ASSERT_TRUE(Vdra::replaceFile(installed, fresh, backups, Vdra::moveFile));
  EXPECT_EQ(readFile(installed), "new");
  EXPECT_EQ(testing_support::fileMode(installed), 0755u);  // still executable
  EXPECT_EQ(readFile(backup), "old");
  EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(ReplaceFixture, AFileNotInstalledYetIsInstalledWithoutBackup) {
  const fs::path plugin = folder / "app" / "plugins" / "x.so";  // its folder is made as well
  ASSERT_TRUE(Vdra::replaceFile(plugin, fresh, backups, Vdra::moveFile));
  EXPECT_EQ(readFile(plugin), "new");
  EXPECT_EQ(testing_support::fileMode(plugin), 0644u);
  EXPECT_FALSE(fs::exists(backups / "x.so.OldExecutable.bak"));
}

TEST_F(ReplaceFixture, FailedSecondMovePutsTheInstalledFileBack) {
  int moves = 0;
  const Vdra::MoveFile secondFails = [&](const fs::path& from, const fs::path& to) {
    return ++moves != 2 && Vdra::moveFile(from, to);
  };
  EXPECT_FALSE(Vdra::replaceFile(installed, fresh, backups, secondFails));
  EXPECT_EQ(readFile(installed), "old");
  EXPECT_EQ(testing_support::fileMode(installed), 0755u);
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(moves, 3);  // out, in (failed), back
}

TEST_F(ReplaceFixture, MissingNewFileLeavesTheInstallIntact) {
  fs::remove(fresh);
  EXPECT_FALSE(Vdra::replaceFile(installed, fresh, backups, Vdra::moveFile));
  EXPECT_EQ(readFile(installed), "old");
}

TEST_F(ReplaceFixture, FailedFirstMoveChangesNothing) {
  const Vdra::MoveFile never = [](const fs::path&, const fs::path&) { return false; };
  EXPECT_FALSE(Vdra::replaceFile(installed, fresh, backups, never));
  EXPECT_EQ(readFile(installed), "old");
  EXPECT_EQ(readFile(fresh), "new");
}

TEST_F(ReplaceFixture, AnInstalledFolderIsNeverReplaced) {
  const fs::path data = folder / "app" / "data";
  EXPECT_FALSE(Vdra::replaceFile(data, fresh, backups, Vdra::moveFile));
  EXPECT_EQ(readFile(fresh), "new");
}

}  // namespace
