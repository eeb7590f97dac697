#include "platform/browser/ResourceUrl.h"

#include <algorithm>
#include <vector>

namespace platform::browser {

namespace {

constexpr std::string_view kScheme = "res://";

std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

bool validPart(std::string_view part) {
  return !part.empty() && part != "." && part != ".." && part.find_first_of("?#\\") == std::string_view::npos;
}

std::string upper(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c);
  });
  return result;
}

// `parts` is [type, id] or [id].
std::optional<ResourceUrl> fromParts(std::string library, const std::vector<std::string_view>& parts) {
  if (parts.empty() || parts.size() > 2) return std::nullopt;
  if (!std::all_of(parts.begin(), parts.end(), validPart)) return std::nullopt;
  if (parts.size() == 1) return ResourceUrl{std::move(library), "HTML", std::string(parts[0])};
  return ResourceUrl{std::move(library), upper(parts[0]), std::string(parts[1])};
}

}  // namespace

std::optional<ResourceUrl> parseResourceUrl(std::string_view url) {
  if (url.size() <= kScheme.size() || upper(url.substr(0, kScheme.size())) != "RES://") return std::nullopt;
  std::vector<std::string_view> parts = splitPath(url.substr(kScheme.size()));
  if (parts.size() < 2 || !validPart(parts.front())) return std::nullopt;
  std::string library(parts.front());
  parts.erase(parts.begin());
  return fromParts(std::move(library), parts);
}

std::optional<ResourceUrl> resolveResourceReference(const ResourceUrl& base, std::string_view reference) {
  if (reference.starts_with('/') && !reference.starts_with("//")) {
    return fromParts(base.library, splitPath(reference.substr(1)));
  }
  return parseResourceUrl(reference);
}

std::string toString(const ResourceUrl& url) {
  std::string text = "res://" + url.library + "/";
  if (url.type != "HTML") text += url.type + "/";
  return text + url.id;
}

}  // namespace platform::browser
