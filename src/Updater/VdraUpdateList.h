#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace util {
class ConfigFile;
}

// What the signed update list says about each file it names, and the list's serial number.
//
// Besides the keys the updater has always read, the signed list carries, in the section of each
// file<i>, the keys sha256_<i> (the file's SHA-256 in hexadecimal) and size_<i> (its size in
// bytes, decimal), and in section files the key serial (a decimal number that grows with every
// list published). The signature of the list thereby covers every file under its own name, and
// an older list cannot be served again: the serial of the last list applied is kept in the
// install root. Used by the updater and, on the release side, by the signing tool.
namespace Vdra {

inline constexpr char kUpdateListName[] = "vindarafilelisttoupdate.lst";
inline constexpr char kSerialKey[] = "serial";                       // in section files
inline constexpr char kSerialRecordName[] = "vindaraupdate.serial";  // under the install root

std::string digestKey(int index);  // "sha256_<index>"
std::string sizeKey(int index);    // "size_<index>"

struct ListedFile {
  std::string sha256;  // raw 32 bytes
  std::uint64_t size = 0;
};

// A plain decimal number: 1 to 19 digits, nothing else.
std::optional<std::uint64_t> parseDecimal(std::string_view text);

// The digest and size given for file<index> of `section`; empty when either key is missing or
// malformed.
std::optional<ListedFile> listedFile(util::ConfigFile& list, const std::string& section, int index);

// The list's serial; empty when missing or malformed.
std::optional<std::uint64_t> listSerial(util::ConfigFile& list);

// True when every file<i> present in sections files and files1 (i from 1 to that section's
// number) has a well-formed digest and size. Sections or keys the list lacks otherwise are left
// to the run, which ends where it needs them.
bool everyFileHasAnEntry(util::ConfigFile& list);

// True when `file` holds exactly `entry.size` bytes whose SHA-256 is `entry.sha256`.
bool matchesEntry(const std::filesystem::path& file, const ListedFile& entry);

// The serial of the last list applied under `root`; 0 when none was recorded (or the record is
// unreadable, which is traced).
std::uint64_t lastAppliedSerial(const std::filesystem::path& root);

// Records `serial` as the last list applied under `root`, replacing the record whole.
bool recordAppliedSerial(const std::filesystem::path& root, std::uint64_t serial);

}  // namespace Vdra
