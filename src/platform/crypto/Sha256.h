#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// SHA-256 digests of files, for checking downloads against the digests a signed list names.
// May be called from any thread.
namespace platform {

inline constexpr std::size_t kSha256Size = 32;

// The raw 32-byte SHA-256 digest of the whole content of `file`, read in pieces. Empty when the
// file cannot be read, is not a regular file or holds more than `maxSize` bytes.
std::optional<std::string> sha256File(const std::filesystem::path& file, std::uint64_t maxSize);

}  // namespace platform
