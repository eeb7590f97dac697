#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Version texts of the update list and of installed executables.
namespace Vdra {

// True when every character of `text` is a decimal digit; also for the empty text.
bool isNumeric(std::string_view text);

// Compares two versions of up to four dot-separated decimal numbers ("1.0.2.10"; empty pieces
// between dots are skipped, missing pieces count as 0). 1 when `first` is newer, -1 when it is
// older, 0 when both are equal; -21 when `first` is not a valid version, -22 when `second` is
// not (the first is examined completely before the second). Numbers of any length compare by
// their value.
int compareVersions(std::string_view first, std::string_view second);

// The file version of an executable from its version record: "a.b.c.d" when the low word is
// not 0, else "a.b" when the high word is not 0, else (and when the file has no readable
// record) the empty text.
std::string getFileVersion(const std::filesystem::path& executable);

}  // namespace Vdra
