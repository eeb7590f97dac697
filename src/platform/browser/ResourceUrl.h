#pragma once

#include <optional>
#include <string>
#include <string_view>

// res:// addresses of a plug-in library's resources: res://<library>/<id> (a page, type
// HTML) or res://<library>/<type>/<id>; a page refers to its resources by the absolute path
// /<type>/<id>. Used by browser hosts.
namespace platform::browser {

struct ResourceUrl {
  std::string library;  // the library's file name as written
  std::string type;     // upper case
  std::string id;
  friend bool operator==(const ResourceUrl&, const ResourceUrl&) = default;
};

// Null for anything but a well-formed res:// address (an empty part, more than two parts
// after the library, a query or fragment, "." or "..").
std::optional<ResourceUrl> parseResourceUrl(std::string_view url);

// `reference` (as written in a page at `base`) as a full address: an absolute path /<type>/<id>
// takes the library of `base`; a res:// address stays. Null for any other reference.
std::optional<ResourceUrl> resolveResourceReference(const ResourceUrl& base, std::string_view reference);

std::string toString(const ResourceUrl& url);

}  // namespace platform::browser
