#include "platform/version/ModuleResources.h"

#include <cstring>
#include <string>

#include "platform/version/detail/ElfSection.h"

namespace platform {
namespace {

// A resource table larger than this is not one of ours.
constexpr std::uint64_t kMaxTableSize = 64u << 20;

bool equalFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string_view> findResource(std::string_view table, std::string_view type,
                                             std::string_view name) {
  while (table.size() >= 12) {
    std::uint32_t lengths[3];
    std::memcpy(lengths, table.data(), sizeof lengths);
    table.remove_prefix(12);
    const std::uint64_t body = std::uint64_t{lengths[0]} + lengths[1] + lengths[2];
    const std::uint64_t padded = (body + 3) & ~std::uint64_t{3};
    if (padded > table.size()) return std::nullopt;
    const std::string_view entryType = table.substr(0, lengths[0]);
    const std::string_view entryName = table.substr(lengths[0], lengths[1]);
    if (equalFolded(entryType, type) && equalFolded(entryName, name)) {
      return table.substr(std::uint64_t{lengths[0]} + lengths[1], lengths[2]);
    }
    table.remove_prefix(padded);
  }
  return std::nullopt;
}

std::optional<std::string_view> findResource(std::string_view table, std::string_view type, int id) {
  return findResource(table, type, std::to_string(id));
}

std::optional<std::string> readResourceTable(const std::filesystem::path& file) {
  return readElfSection(file, kResourceSection, kMaxTableSize);
}

}  // namespace platform
