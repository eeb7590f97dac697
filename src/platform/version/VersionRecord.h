#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// The version record of the project's executables, in place of a version resource.
//
// Each executable carries one ELF note in the section ".note.vindara.version": owner name
// "Vindara", type kVersionNoteType, and as description the four 16-bit parts of the version
// (major, minor, patch, tweak) in the file's byte order. CMake fills it from the project's
// version (vindara_add_version_record). The reader works on any file and any thread.
namespace platform {

inline constexpr char kVersionNoteName[] = "Vindara";
inline constexpr char kVersionNoteSection[] = ".note.vindara.version";
inline constexpr std::uint32_t kVersionNoteType = 1;

// A file version as two 32-bit words: high = major << 16 | minor, low = patch << 16 | tweak.
struct FileVersion {
  std::uint32_t high = 0;
  std::uint32_t low = 0;
  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// The record of `executable`. Empty when the file cannot be read, is not a little-endian ELF
// file of this machine's word size or a 32-bit one, or holds no well-formed record. Reads only
// the headers and the record, with every offset checked against the file's size.
std::optional<FileVersion> readVersionRecord(const std::filesystem::path& executable);

}  // namespace platform
