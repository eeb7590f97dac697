#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Signing the update server's folder: the update list in it is completed with the digest and
// size of every file it names and a serial, then signed (Updater/VdraUpdateList.h). Run by the
// release manager's signing tool, one folder at a time.
namespace Vdra {

struct SignedList {
  int files = 0;             // the file entries written
  std::uint64_t serial = 0;  // the list's new serial
};

// Rewrites `folder`/vindarafilelisttoupdate.lst: every sha256_<i>, size_<i> and serial line it
// held is dropped, each file<i> line of sections files and files1 is followed by the digest and
// size of the file of that name in `folder`, and section files starts with the serial. The
// serial is `serial` when given, else the current time in seconds, raised above the serial the
// list held before. Then writes the list's detached signature beside it (name + ".sig").
// Sub-folders are not entered: the update server serves one flat folder. On failure returns
// empty with the reason in `error`; the list is left unchanged unless writing failed midway, in
// which case it no longer fits its signature.
std::optional<SignedList> signUpdateFolder(const std::filesystem::path& folder, std::string_view privateKey,
                                           std::optional<std::uint64_t> serial, std::string& error);

}  // namespace Vdra
