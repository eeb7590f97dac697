// One property at a time over an element's style attribute ("color: red; display: none"):
// enough for the host's highlights and drag boxes, no style sheets and no layout.
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/detail/HtmlAscii.h"
#include "platform/html/detail/HtmlNode.h"

namespace platform::html {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f");
  return text.substr(first, last - first + 1);
}

// The CSS name of a property: "background-color" as it stands, or from the script spelling
// "backgroundColor"; lower case either way ("DISPLAY" is "display").
std::string propertyName(std::string_view name) {
  std::string out;
  char previous = 0;
  for (char c : trimmed(name)) {
    if (c >= 'A' && c <= 'Z') {
      if (previous >= 'a' && previous <= 'z') out += '-';  // a capital after a small letter
      out += static_cast<char>(c + 32);
    } else {
      out += c;
    }
    previous = c;
  }
  return out;
}

struct Declaration {
  std::string name;  // lower case
  std::string value;
};

// The declarations of a style attribute; pieces without a colon are dropped, as a browser does.
std::vector<Declaration> declarationsOf(std::string_view style) {
  std::vector<Declaration> out;
  while (!style.empty()) {
    const auto end = style.find(';');
    const std::string_view piece = style.substr(0, end);
    style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
    const auto colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = trimmed(piece.substr(0, colon));
    if (name.empty()) continue;
    out.push_back({asciiLowerCase(name), std::string(trimmed(piece.substr(colon + 1)))});
  }
  return out;
}

}  // namespace

std::string Element::styleProperty(std::string_view name) const {
  const std::string* style = attribute("style");
  if (style == nullptr) return {};
  const std::string wanted = propertyName(name);
  std::string found;
  for (auto& declaration : declarationsOf(*style)) {
    if (declaration.name == wanted) found = std::move(declaration.value);  // the last one counts
  }
  return found;
}

void Element::setStyleProperty(std::string_view name, std::string_view value) {
  const std::string wanted = propertyName(name);
  if (wanted.empty()) return;
  const std::string* style = attribute("style");
  std::vector<Declaration> declarations = declarationsOf(style != nullptr ? *style : std::string());
  std::vector<Declaration> kept;
  bool placed = false;
  for (auto& declaration : declarations) {
    if (declaration.name != wanted) {
      kept.push_back(std::move(declaration));
    } else if (!placed && !trimmed(value).empty()) {
      kept.push_back({wanted, std::string(trimmed(value))});
      placed = true;
    }
  }
  if (!placed && !trimmed(value).empty()) kept.push_back({wanted, std::string(trimmed(value))});
  std::string text;
  for (const auto& declaration : kept) {
    if (!text.empty()) text += "; ";
    text += declaration.name + ": " + declaration.value;
  }
  if (text.empty()) {
    removeAttribute("style");
  } else {
    setAttribute("style", text);
  }
}

}  // namespace platform::html
