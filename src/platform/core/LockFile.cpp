#include "platform/core/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

std::string fileNameFor(std::string_view name) {
  const auto slash = name.find_last_of("\\/");
  std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  std::string out = "vindara-";
  for (char c : base) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '{' || c == '}' || c == '-' || c == '_';
    out += safe ? c : '_';
  }
  return out + ".lock";
}

}  // namespace

LockFile::LockFile(std::string_view name, const std::filesystem::path& folder)
    : file_(folder / fileNameFor(name)) {
  // Open an existing file without O_CREAT first: in a sticky folder such as /tmp the kernel
  // refuses O_CREAT on a file that another user created (protected_regular).
  fd_ = ::open(file_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0 && errno == ENOENT) {
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ >= 0) {
      ::fchmod(fd_, 0666);  // every user's instance must be able to open it later
    } else if (errno == EEXIST) {
      fd_ = ::open(file_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    }
  }
  if (fd_ < 0) {
    lastError_ = errno;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    lastError_ = (errno == EWOULDBLOCK) ? kAlreadyExists : errno;
  }
}

LockFile::~LockFile() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the flock
}

std::filesystem::path LockFile::defaultFolder() { return "/tmp"; }

}  // namespace platform
