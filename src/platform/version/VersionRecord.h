#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The version record of the project's executables, in place of a version resource.
//
// Each executable carries one ELF note in the section ".note.vindara.version": owner name
// "Vindara", type kVersionNoteType, and as description the four 16-bit parts of the version
// (major, minor, patch, tweak) in the file's byte order, optionally followed by texts: name and
// value pairs (FileDescription, ProductName, ...), each text ending in a NUL. CMake fills it from
// the project's version (vindara_add_version_record) or, for a binary versioned on its own, from
// its own version and texts (vindara_add_version_record_texts). The reader works on any file
// and any thread.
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

// A whole record: the version and the texts in the order they were written.
struct VersionInfo {
  FileVersion version;
  std::vector<std::pair<std::string, std::string>> texts;

  // The text `name`, or empty when there is none.
  std::string text(std::string_view name) const;
};

// The record of `file` (an executable or a shared library), as readVersionRecord; a record whose
// texts are not whole name and value pairs each ending in a NUL is not well-formed.
std::optional<VersionInfo> readVersionInfo(const std::filesystem::path& file);

// The version of `executable`'s record. Empty when the file cannot be read, is not a little-endian ELF
// file of this machine's word size or a 32-bit one, or holds no well-formed record. Reads only
// the headers and the record, with every offset checked against the file's size.
std::optional<FileVersion> readVersionRecord(const std::filesystem::path& executable);

}  // namespace platform
