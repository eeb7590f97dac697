#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>

// Whether a file still holds what was read from it, told without reading it again.
namespace platform {

// What stat(2) tells of a file at one moment: its identity (device and inode), size, and
// modification and change times, or that nothing is there. Taken of the descriptor a file is read
// through, it lets the reader keep what it made of the content for as long as a later stamp of
// the file's name matches.
//
// A file system may keep its times coarsely (to the second on some), so a rewrite of the same
// size within the same tick can leave every field as it was. A stamp therefore vouches for the
// content only when the file's last modification or change lay a second or more before the
// stamp was taken: a file written within the last second is always read anew. A plain value.
class FileStamp {
 public:
  using Clock = std::chrono::system_clock;

  // A stamp that matches nothing: the content must always be read anew.
  FileStamp() = default;

  // The stamp of the file `name` names now. Taken without `now`, it only serves to compare with
  // an earlier stamp; taken with `now`, the moment on the clock that file times are kept by
  // (tests pass another), it can serve as the earlier stamp. A file that cannot be examined,
  // other than by being absent, gives a stamp that matches nothing.
  static FileStamp of(const std::filesystem::path& name, std::optional<Clock::time_point> now = std::nullopt);
  // The stamp of the open file `fd`, which is about to be read, taken at `now`.
  static FileStamp ofOpen(int fd, Clock::time_point now = Clock::now());
  // The stamp of a name under which no file was found (an open that failed with ENOENT).
  static FileStamp absent();

  // True when the file is known to hold what it held when `earlier` was taken: both stamps show
  // the same file with the same size and times (or both show no file), and `earlier` was taken
  // at least a second after that file's last modification and change.
  bool unchangedSince(const FileStamp& earlier) const;

 private:
  enum class Kind { Unknown, Absent, Present };

  // `now`: when the stamp was taken; none for a stamp that only serves to compare.
  static FileStamp fromStat(const struct stat& info, std::optional<Clock::time_point> now);

  Kind kind_ = Kind::Unknown;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  off_t size_ = 0;
  timespec modified_{};
  timespec changed_{};
  bool settled_ = false;  // the last modification and change lay a second or more before `now`
};

}  // namespace platform
