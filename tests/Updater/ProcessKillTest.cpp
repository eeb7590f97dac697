#include "Updater/detail/VdraProcessKill.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "UpdaterTestSupport.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"

namespace {

namespace fs = std::filesystem;
using namespace updater_testing;

TEST(KillProcessByName, NamesOutOfRange) {
  EXPECT_EQ(Vdra::killProcessByName(""), Vdra::kKillBadName);
  EXPECT_EQ(Vdra::killProcessByName(std::string(261, 'a')), Vdra::kKillBadName);
  EXPECT_EQ(Vdra::killProcessByName(std::string(260, 'a')), Vdra::kKillNotFound);
  EXPECT_EQ(Vdra::killProcessByName("no-such-program-here"), Vdra::kKillNotFound);
}

// The stand-in main program running as the installed "vindara".
struct RunningMain : testing::Test {
  fs::path program = platform::installRoot() / "vindara";
  fs::path backup = platform::installRoot() / "backup" / "vindara.OldExecutable.bak";
  int pid = 0;

  void SetUp() override {
    clearInstallRoot();
    copyWithVersion(fakeMainProgram(), program, {1, 0, 0, 1});
    ASSERT_TRUE(platform::spawnDetached(program, {}));
    const auto pids = waitForStarts(1);
    ASSERT_EQ(pids.size(), 1u);
    pid = pids[0];
  }
  // Only ever the test's own program: other processes named vindara may run on this machine.
  void TearDown() override { Vdra::killProcessByName("Vindara.exe", {program, backup}); }
};

TEST_F(RunningMain, EndsTheProgramGivenByItsSystemNameInAnyCase) {
  EXPECT_EQ(Vdra::killProcessByName("VINDARA.EXE", {program}), Vdra::kKillDone);
  EXPECT_TRUE(processEnded(pid));
  EXPECT_EQ(Vdra::killProcessByName("Vindara.exe", {program}), Vdra::kKillNotFound);
}

TEST_F(RunningMain, LeavesAProcessOfTheSameNameFromAnotherFile) {
  EXPECT_EQ(Vdra::killProcessByName("Vindara.exe", {platform::installRoot() / "other" / "vindara"}),
            Vdra::kKillNotFound);
  EXPECT_TRUE(processRuns(pid));
}

TEST_F(RunningMain, FindsTheProgramAfterItsFileWasMovedToTheBackup) {
  fs::create_directories(backup.parent_path());
  fs::rename(program, backup);
  EXPECT_EQ(Vdra::killProcessByName("Vindara.exe", {program, backup}), Vdra::kKillDone);
  EXPECT_TRUE(processEnded(pid));
}

}  // namespace
