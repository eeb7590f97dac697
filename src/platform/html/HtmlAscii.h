#pragma once

#include <string>
#include <string_view>

namespace platform::html {

// A copy of `text` with A-Z lower-cased: HTML names compare without regard to ASCII case.
inline std::string asciiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

}  // namespace platform::html
