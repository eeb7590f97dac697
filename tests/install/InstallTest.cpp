// `cmake --install` of this build tree into a temporary prefix: the programs, the desktop entry,
// the icons and the metainfo land where the desktop looks for them, and the installed main
// program starts the installed updater.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "platform/core/LockFile.h"
#include "platform/core/Paths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;

// Runs `arguments` (the program first) and waits; returns its exit code, -1 when it did not exit.
// Its output goes to `log`.
int run(const std::vector<std::string>& arguments, const fs::path& log) {
  std::vector<std::string> texts = arguments;
  std::vector<char*> argv;
  for (auto& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  int status = 0;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The width and height a PNG file's header gives; 0 for anything else.
std::pair<unsigned, unsigned> pngSize(const fs::path& file) {
  const std::string bytes = readFile(file);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  const auto word = [&bytes](std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

struct Installed : testing::Test {
  TempFolder prefix{"vindara-prefix"};
  TempFolder logs{"vindara-install-logs"};
  fs::path bin = prefix / VINDARA_INSTALL_BINDIR;
  fs::path share = prefix / VINDARA_INSTALL_DATADIR;

  void SetUp() override {
    ASSERT_EQ(
        run({VINDARA_CMAKE_COMMAND, "--install", VINDARA_BUILD_TREE, "--prefix", prefix.path().string()},
            logs / "install"),
        0)
        << readFile(logs / "install");
  }
};

TEST_F(Installed, ProgramsDesktopEntryIconsAndMetainfo) {
  for (const char* program : {"vindara", "vindaraupdater", "vindara-service"}) {
    struct stat info {};
    ASSERT_EQ(::stat((bin / program).c_str(), &info), 0) << program;
    EXPECT_TRUE(S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR)) << program;
  }
  EXPECT_EQ(readFile(share / "vindara" / "detector_keywords.ini"), readFile(VINDARA_SHIPPED_KEYWORDS));

  const fs::path desktop = share / "applications" / "vindara.desktop";
  ASSERT_TRUE(fs::exists(desktop));
  ASSERT_STRNE(VINDARA_DESKTOP_FILE_VALIDATE, "")
      << "desktop-file-validate missing: run scripts/install-deps.sh";
  EXPECT_EQ(run({VINDARA_DESKTOP_FILE_VALIDATE, desktop.string()}, logs / "desktop"), 0)
      << readFile(logs / "desktop");
  EXPECT_EQ(readFile(logs / "desktop"), "");  // no warnings either

  for (const unsigned size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(pngSize(share / "icons" / "hicolor" / folder / "apps" / "vindara.png"),
              std::make_pair(size, size))
        << folder;
  }

  const fs::path metainfo = share / "metainfo" / "org.vindara.Vindara.metainfo.xml";
  ASSERT_TRUE(fs::exists(metainfo));
  EXPECT_NE(readFile(metainfo).find("<launchable type=\"desktop-id\">vindara.desktop</launchable>"),
            std::string::npos);
  if (std::string(VINDARA_APPSTREAMCLI).empty())
    GTEST_SKIP() << "appstreamcli not installed: metainfo not validated";
  EXPECT_EQ(run({VINDARA_APPSTREAMCLI, "validate", "--no-net", metainfo.string()}, logs / "metainfo"), 0)
      << readFile(logs / "metainfo");
}

// The main program lays the default keyword list into the install root and starts the updater
// beside it, which asks the update server for its list.
TEST_F(Installed, MainProgramStartsTheInstalledUpdater) {
  {
    platform::LockFile probe("Global\\{8e27d4c1-5b90-4f36-a7e2-3c91d5b06f28}");
    if (probe.lastError() == platform::LockFile::kAlreadyExists) {
      GTEST_SKIP() << "another vindara runs on this machine; a second one would end at once";
    }
  }
  std::mutex mutex;
  std::condition_variable asked;
  bool listRequested = false;
  testing_support::LoopbackServer server([&](const testing_support::LoopbackServer::Request& request) {
    if (request.target == "/updates/vindarafilelisttoupdate.lst") {
      std::lock_guard lock(mutex);
      listRequested = true;
      asked.notify_all();
    }
    return testing_support::LoopbackServer::Response{404, "", {}};
  });
  setenv("VDRA_UPDATE_BASE_URL", server.url("/updates").c_str(), 1);
  fs::remove(platform::installRoot() / "detector_keywords.ini");

  std::string program = (bin / "vindara").string();
  char* argv[] = {program.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (logs / "vindara").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  {
    std::unique_lock lock(mutex);
    asked.wait_for(lock, std::chrono::seconds(20), [&] { return listRequested; });
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  unsetenv("VDRA_UPDATE_BASE_URL");
  EXPECT_TRUE(listRequested) << readFile(logs / "vindara");
  EXPECT_EQ(readFile(platform::installRoot() / "detector_keywords.ini"), readFile(VINDARA_SHIPPED_KEYWORDS));
}

}  // namespace
