#include "Updater/VdraUpdatePlaces.h"

#include <system_error>

#include "platform/core/Paths.h"
#include "platform/core/TextSplit.h"

namespace Vdra {
namespace {

namespace fs = std::filesystem;

bool inside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

bool hasDriveLetter(std::string_view text) {
  return text.size() >= 2 && text[1] == ':' &&
         ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
}

}  // namespace

bool isSafeFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool isSafeSubFolder(std::string_view folder) {
  if (folder.empty() || folder.front() == '/' || folder.front() == '\\' || hasDriveLetter(folder) ||
      folder.find('\0') != std::string_view::npos) {
    return false;
  }
  for (const std::string_view piece : platform::splitText(folder, "/\\")) {
    if (piece == "..") return false;
  }
  return true;
}

std::optional<fs::path> resolvePlace(std::string_view text, const fs::path& root) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path mapped = platform::mapPath(text);
  if (mapped.is_relative()) {
    if (hasDriveLetter(text)) return std::nullopt;  // a drive that is not the install folder
    mapped = root / mapped;
  }
  const fs::path lexical = mapped.lexically_normal();
  const fs::path rootLexical = root.lexically_normal();
  if (!inside(lexical, rootLexical)) return std::nullopt;

  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(lexical, error);
  const fs::path rootResolved = fs::weakly_canonical(root, error);
  if (error || !inside(resolved, rootResolved)) return std::nullopt;
  return lexical;
}

}  // namespace Vdra
