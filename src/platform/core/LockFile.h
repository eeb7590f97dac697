#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A named lock that one process at a time may hold on this machine, in place of a named global
// mutex. It is a file in a folder every user can use, locked with flock(2), so the kernel
// releases it when the holding process ends, however it ends.
namespace platform {

class LockFile {
 public:
  // The last-error value that reports a lock already held by another process.
  static constexpr int kAlreadyExists = 183;

  // Opens (creating when needed) the lock file for `name` in `folder` and tries to take it
  // without waiting. `name` may carry a "Global\" prefix; the file is named after what follows.
  explicit LockFile(std::string_view name, const std::filesystem::path& folder = defaultFolder());
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // 0 when this process holds the lock, kAlreadyExists when another one does, or the errno
  // value that kept the file from being opened.
  int lastError() const { return lastError_; }
  bool held() const { return lastError_ == 0; }

  const std::filesystem::path& file() const { return file_; }

  // The machine-wide folder for lock files: /tmp.
  static std::filesystem::path defaultFolder();

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  int lastError_ = 0;
};

}  // namespace platform
