// The real main program on a virtual X server (Xvfb, the xcb platform): it opens its window and
// ends cleanly on SIGTERM. Skipped when Xvfb is not installed or another instance runs.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ServiceEndpoint.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"
#include "platform/core/LockFile.h"

namespace {

using namespace std::chrono_literals;
using testing_support::field;
using testing_support::onPath;
using testing_support::spawn;
using testing_support::VirtualDisplay;
using testing_support::windowInfo;

const char kInstanceLock[] = "Global\\{8e27d4c1-5b90-4f36-a7e2-3c91d5b06f28}";

TEST(MainProgram, OpensItsWindowAndEndsOnSigterm) {
  if (!onPath("Xvfb") || !onPath("xwininfo")) GTEST_SKIP() << "Xvfb or xwininfo is not installed";
  {
    platform::LockFile probe(kInstanceLock);
    if (!probe.held()) GTEST_SKIP() << "another main program runs on this machine";
  }
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

  testing_support::TempFolder home("vindara-smoke");
  testing_support::writeFile(home / "install/detector_keywords.ini",
                             "[detector_port]\nport=0\n[keys]\nmatch=0\nnumber=0\n");
  const pid_t program =
      spawn({VINDARA_MAIN_BINARY},
            {"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb",
             "VINDARA_HOME=" + (home / "install").string(), "XDG_DATA_HOME=" + (home / "data").string(),
             "VDRA_SERVICE_ENDPOINT=" + testing_support::unreachableEndpoint(),
             // The desktop's bus library keeps a buffer to the end under xcb;
             // the program's own code is leak-checked by the in-process tests.
             "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(program, 0);

  // A first start: the registration view at 520 by 420.
  std::optional<std::string> info;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!(info = windowInfo(display.name(), "vindara")) || field(*info, "Map State: IsViewable") == -1) {
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, WNOHANG), 0) << "the program ended early";
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no window \"vindara\"";
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(field(*info, "Width: "), 520) << *info;
  EXPECT_EQ(field(*info, "Height: "), 420) << *info;

  ASSERT_EQ(kill(program, SIGTERM), 0);
  int status = -1;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
