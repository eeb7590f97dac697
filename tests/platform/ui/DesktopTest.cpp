#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TempFolder.h"
#include "platform/ui/Desktop.h"

namespace {

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

// A stand-in for the desktop's opener that writes each argument on a line of its own.
struct FakeOpener : testing::Test {
  TempFolder folder{"vindara-opener"};
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  void SetUp() override {
    writeFile(folder / "xdg-open",
              "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
              "mv \"$0.args.tmp\" \"$0.args\"\n");
    chmod((folder / "xdg-open").c_str(), 0755);
    setenv("PATH", (folder.path().string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }
  std::string waitForArguments() {
    for (int i = 0; i < 500 && !std::filesystem::exists(folder / "xdg-open.args"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return readFile(folder / "xdg-open.args");
  }
};

TEST_F(FakeOpener, TargetIsOneArgumentAndNeverShellText) {
  const std::string target = "http://example.test/a b?x=1;touch $HOME/owned&y=`id`";
  ASSERT_TRUE(platform::ui::openWithDesktop(target));
  EXPECT_EQ(waitForArguments(), target + "\n");
}

TEST_F(FakeOpener, RefusesTargetsThatWouldReadAsOptionsOrAreEmpty) {
  for (const char* target : {"", "--version", "-x", "a\nb"}) {
    EXPECT_FALSE(platform::ui::openWithDesktop(target)) << target;
  }
}

TEST(Desktop, WithoutAnOpenerReportsFailure) {
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  TempFolder empty("vindara-nopath");
  setenv("PATH", empty.path().c_str(), 1);
  EXPECT_FALSE(platform::ui::openWithDesktop("http://example.test/"));
  setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
