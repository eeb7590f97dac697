#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The resource table of a binary, in place of the resources of the desktop platform: files
// compiled in by type and name (a number as decimal text, or a name), kept in the ELF section
// kResourceSection. Each entry: three 32-bit lengths in the file's byte order (type, name,
// data), then the type, the name and the data, then zero bytes to a multiple of 4.
//
// The binary reads its own table from memory; a host reads another binary's table from its
// file, as a res://<binary path>/<type>/<name> address names it. Any thread.
namespace platform {

inline constexpr char kResourceSection[] = "vindara_resources";

// The data of resource `type`/`name` in `table` (type and name without regard to ASCII letter
// case), or empty when it has none or the table is malformed before reaching it.
std::optional<std::string_view> findResource(std::string_view table, std::string_view type,
                                             std::string_view name);
std::optional<std::string_view> findResource(std::string_view table, std::string_view type, int id);

// The resource table of the binary `file`; empty when it has none or cannot be read.
std::optional<std::string> readResourceTable(const std::filesystem::path& file);

}  // namespace platform
