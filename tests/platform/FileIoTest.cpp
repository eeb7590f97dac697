#include "platform/core/FileIo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/core/Mutex.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

// Sets a umask for one test and restores the old one.
struct UmaskScope {
  explicit UmaskScope(mode_t mask) : old(::umask(mask)) {}
  ~UmaskScope() { ::umask(old); }
  mode_t old;
};

TEST(FileIo, CreateFileIsExclusiveAndLeavesTheModeToTheUmask) {
  TempFolder folder;
  UmaskScope mask(027);
  {
    platform::UniqueFd fd = platform::createFile(folder / "new.txt");
    ASSERT_TRUE(fd);
    EXPECT_TRUE(platform::writeAll(fd.get(), "abc"));
  }
  EXPECT_EQ(testing_support::fileMode(folder / "new.txt"), 0640u);
  EXPECT_EQ(readFile(folder / "new.txt"), "abc");

  EXPECT_FALSE(platform::createFile(folder / "new.txt"));
  EXPECT_EQ(errno, EEXIST);
  fs::create_symlink(folder / "elsewhere", folder / "link");
  EXPECT_FALSE(platform::createFile(folder / "link"));  // never follows a planted link
  EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

TEST(FileIo, ReplaceFileKeepsAnExistingModeAndFollowsLinks) {
  TempFolder folder;
  UmaskScope mask(022);
  writeFile(folder / "settings.ini", "old");
  ::chmod((folder / "settings.ini").c_str(), 0604);
  fs::create_symlink(folder / "settings.ini", folder / "link.ini");

  ASSERT_TRUE(platform::replaceFile(folder / "link.ini", "new"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.ini"));
  EXPECT_EQ(readFile(folder / "settings.ini"), "new");
  EXPECT_EQ(testing_support::fileMode(folder / "settings.ini"), 0604u);

  ASSERT_TRUE(platform::replaceFile(folder / "fresh.ini", "x"));
  EXPECT_EQ(testing_support::fileMode(folder / "fresh.ini"), 0644u);
  ASSERT_TRUE(platform::replaceFile(folder / "private.html", "x", 0600));
  EXPECT_EQ(testing_support::fileMode(folder / "private.html"), 0600u);
  // Nothing is left behind beside the files.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 4);
}

TEST(FileIo, ReplaceFileFailsWithTheOldContentKept) {
  TempFolder folder;
  EXPECT_FALSE(platform::replaceFile(folder / "missing-folder" / "a.ini", "x"));
  // A folder where the file should be cannot be replaced by a file.
  fs::create_directory(folder / "taken");
  EXPECT_FALSE(platform::replaceFile(folder / "taken", "x"));
  EXPECT_TRUE(fs::is_directory(folder / "taken"));
}

TEST(Mutex, ConditionWaitsSeeTheGuardedChange) {
  platform::Mutex mutex;
  platform::ConditionVariable changed;
  int value = 0;
  std::thread setter([&] {
    platform::MutexLock lock(mutex);
    value = 42;
    changed.notify_all();
  });
  {
    platform::MutexLock lock(mutex);
    EXPECT_TRUE(changed.waitFor(lock, std::chrono::seconds(30), [&] { return value == 42; }));
  }
  setter.join();
}

}  // namespace
