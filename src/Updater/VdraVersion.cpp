#include "Updater/detail/VdraVersion.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/version/VersionRecord.h"
#include "platform/core/TextSplit.h"

namespace Vdra {
namespace {

// The four numbers of a valid version, each without leading zeros ("" for 0); empty when the
// text is not a valid version.
std::optional<std::vector<std::string_view>> versionParts(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::string_view piece : platform::splitText(text, ".", platform::EmptyPieces::Drop)) {
    if (!isNumeric(piece)) return std::nullopt;
    piece.remove_prefix(std::min(piece.find_first_not_of('0'), piece.size()));
    parts.push_back(piece);
  }
  if (parts.empty() || parts.size() > 4) return std::nullopt;
  parts.resize(4);
  return parts;
}

int compareNumbers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
  const int order = a.compare(b);
  return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

}  // namespace

bool isNumeric(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int compareVersions(std::string_view first, std::string_view second) {
  const auto a = versionParts(first);
  if (!a) return -21;
  const auto b = versionParts(second);
  if (!b) return -22;
  for (std::size_t i = 0; i < 4; ++i) {
    if (const int order = compareNumbers((*a)[i], (*b)[i]); order != 0) return order;
  }
  return 0;
}

std::string getFileVersion(const std::filesystem::path& executable) {
  const auto version = platform::readVersionRecord(executable);
  if (!version) return {};
  char text[48];
  if (version->low != 0) {
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", version->high >> 16, version->high & 0xffffu,
                  version->low >> 16, version->low & 0xffffu);
  } else if (version->high != 0) {
    std::snprintf(text, sizeof text, "%u.%u", version->high >> 16, version->high & 0xffffu);
  } else {
    return {};
  }
  return text;
}

}  // namespace Vdra
