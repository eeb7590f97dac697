#include "platform/core/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) reset(other.release());
  return *this;
}

int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool UniqueFd::close() {
  if (fd_ < 0) return true;
  // close(2) releases the descriptor even when it reports EINTR: never retry it.
  const bool ok = ::close(release()) == 0;
  return ok;
}

void UniqueFd::reset(int fd) {
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

UniqueFd createFile(const std::filesystem::path& file, mode_t mode) {
  return UniqueFd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
}

namespace {

// A fresh temporary beside `target` (same folder, so the rename stays on one file system).
UniqueFd createTemporaryBeside(const std::filesystem::path& target, mode_t mode,
                               std::filesystem::path& temporary) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder / ("." + target.filename().string() + "." + std::to_string(random() % 1000000000));
    UniqueFd fd = createFile(temporary, mode);
    if (fd || errno != EEXIST) return fd;
  }
  return UniqueFd();
}

}  // namespace

bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::optional<mode_t> mode) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target = file;
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    target = fs::canonical(target, error);
    if (error) return false;
  }

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // An existing file the caller may not write stays as it is, as a write in place would.
  if (exists && ::access(target.c_str(), W_OK) != 0) return false;

  fs::path temporary;
  UniqueFd fd = createTemporaryBeside(target, mode.value_or(0666), temporary);
  if (!fd) return false;
  bool ok = writeAll(fd.get(), bytes);
  // Without a mode asked for, the replacement keeps the old file's mode exactly; otherwise the
  // temporary's mode, filtered by the umask, is the file's from now on.
  if (ok && exists && !mode) ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
  ok = ok && ::fsync(fd.get()) == 0;
  ok = fd.close() && ok;
  if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
