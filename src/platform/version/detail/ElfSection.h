#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes of the first section named `name` in the ELF file `file` (a little-endian 64- or
// 32-bit executable or shared library). Empty when the file cannot be read, is not such a
// file, has no such section or the section is larger than `maxSize`. Reads only the headers
// and that section, with every offset checked against the file's size. Any thread.
std::optional<std::string> readElfSection(const std::filesystem::path& file, std::string_view name,
                                          std::uint64_t maxSize);

}  // namespace platform
