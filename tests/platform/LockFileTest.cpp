#include "platform/core/LockFile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

constexpr const char* kName = "Global\\{8e27d4c1-5b90-4f36-a7e2-3c91d5b06f28}";

// Runs `probe` in a child process and returns its exit status.
int inChild(const std::function<int()>& probe) {
  const pid_t pid = fork();
  if (pid == 0) _exit(probe());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LockFile, SecondProcessFindsTheLockHeld) {
  testing_support::TempFolder folder;
  platform::LockFile first(kName, folder.path());
  ASSERT_TRUE(first.held());
  EXPECT_EQ(first.file().filename(), "vindara-{8e27d4c1-5b90-4f36-a7e2-3c91d5b06f28}.lock");
  const int seen = inChild([&] {
    platform::LockFile second(kName, folder.path());
    return second.lastError() == platform::LockFile::kAlreadyExists ? 0 : 1;
  });
  EXPECT_EQ(seen, 0);
}

TEST(LockFile, ReleasedWhenTheHolderEnds) {
  testing_support::TempFolder folder;
  // A child takes the lock and dies without cleaning up; the kernel drops the lock.
  EXPECT_EQ(inChild([&] {
              platform::LockFile held(kName, folder.path());
              return held.held() ? 0 : 1;
            }),
            0);
  platform::LockFile after(kName, folder.path());
  EXPECT_TRUE(after.held());
}

TEST(LockFile, MissingFolderReportsTheError) {
  platform::LockFile lock(kName, "/nonexistent/folder");
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(lock.lastError(), ENOENT);
}

}  // namespace
