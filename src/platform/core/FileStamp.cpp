#include "platform/core/FileStamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

FileStamp::Clock::time_point timeOf(const timespec& time) {
  return FileStamp::Clock::time_point(std::chrono::duration_cast<FileStamp::Clock::duration>(
      std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)));
}

bool operator==(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

FileStamp FileStamp::of(const std::filesystem::path& name, std::optional<Clock::time_point> now) {
  struct stat info {};
  if (::stat(name.c_str(), &info) == 0) return fromStat(info, now);
  return errno == ENOENT ? absent() : FileStamp();
}

FileStamp FileStamp::ofOpen(int fd, Clock::time_point now) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? fromStat(info, now) : FileStamp();
}

FileStamp FileStamp::absent() {
  FileStamp stamp;
  stamp.kind_ = Kind::Absent;
  return stamp;
}

FileStamp FileStamp::fromStat(const struct stat& info, std::optional<Clock::time_point> now) {
  FileStamp stamp;
  stamp.kind_ = Kind::Present;
  stamp.device_ = info.st_dev;
  stamp.inode_ = info.st_ino;
  stamp.size_ = info.st_size;
  stamp.modified_ = info.st_mtim;
  stamp.changed_ = info.st_ctim;
  stamp.settled_ =
      now && *now - std::max(timeOf(info.st_mtim), timeOf(info.st_ctim)) >= std::chrono::seconds(1);
  return stamp;
}

bool FileStamp::unchangedSince(const FileStamp& earlier) const {
  if (kind_ == Kind::Unknown || kind_ != earlier.kind_) return false;
  if (kind_ == Kind::Absent) return true;
  return earlier.settled_ && device_ == earlier.device_ && inode_ == earlier.inode_ &&
         size_ == earlier.size_ && modified_ == earlier.modified_ && changed_ == earlier.changed_;
}

}  // namespace platform
