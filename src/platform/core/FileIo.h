#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

// The one way this program writes files: whole writes that survive short writes and signals,
// new files created exclusively with a mode the kernel filters through the umask, and
// whole-file replacement through a temporary file beside the target.
namespace platform {

// Owns a file descriptor and closes it when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  explicit operator bool() const { return valid(); }

  // Gives up ownership without closing.
  int release();
  // Closes the descriptor now; false when close(2) reported an error (data may be lost).
  bool close();
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

// Writes every byte of `bytes`, retrying short writes and EINTR. False on the first error
// (errno tells which); a descriptor in non-blocking mode may then have taken part of them.
bool writeAll(int fd, std::string_view bytes);

// Creates `file` for writing; fails (invalid descriptor, errno set) when anything already
// exists under that name, symbolic links included. The kernel applies the process umask to
// `mode`, so no caller ever changes the umask.
UniqueFd createFile(const std::filesystem::path& file, mode_t mode = 0666);

// Replaces `file` with `bytes` as one step: readers see the old content or the new one, never
// a part. The file gets `mode` filtered by the umask; without `mode`, an existing file keeps
// its mode and a new one gets 0666 filtered by the umask. A symbolic link is followed, so the file it names
// is replaced and the link stays. False, with the old file unchanged, on any failure.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes,
                 std::optional<mode_t> mode = std::nullopt);

}  // namespace platform
