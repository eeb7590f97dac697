#pragma once

#include <string>
#include <string_view>

namespace platform::html {

// The absolute address that `reference` (an href or src as a page writes it) names when read
// against the absolute address `base`, as a browser resolves it: surrounding blanks and control
// characters are dropped, tabs and line breaks inside removed, "." and ".." steps of the path
// resolved, the scheme lower-cased. A reference with a scheme of its own stands as it is.
// Empty when `reference` has no scheme and `base` is no address to resolve it against (no
// scheme, or one such as "about:blank" without a hierarchical path). Pure; any thread.
std::string resolveAddress(std::string_view base, std::string_view reference);

// The scheme of an absolute address in lower case ("https"), or empty when it has none.
std::string addressScheme(std::string_view address);

}  // namespace platform::html
