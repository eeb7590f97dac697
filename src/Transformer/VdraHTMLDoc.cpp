#include "Transformer/VdraHTMLDoc.h"

#include <cstdlib>
#include <vector>

#include "platform/core/TextSplit.h"

namespace Vdra {
namespace {

using platform::html::Element;

const Element* findAmongChildren(const Element& parent, std::string_view tag, long n,
                                 std::vector<const Element*>* forms) {
  long count = 1;
  for (const auto& child : parent.childNodes()) {
    const Element* element = child->asElement();
    if (element == nullptr) continue;
    if (element->tagName() == tag) {
      if (count == n) return element;
      ++count;
    }
    if (forms != nullptr && element->hasTag("FORM")) forms->push_back(element);
  }
  return nullptr;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool isAsciiWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Whether `address` begins with a scheme ("http:", "data:", ...), i.e. is absolute.
bool hasScheme(std::string_view address) {
  auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (address.empty() || !isAlpha(address[0])) return false;
  for (std::size_t i = 1; i < address.size(); ++i) {
    const char c = address[i];
    if (c == ':') return true;
    if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

// The source address of an image as a document without an address of its own reports it: an
// absolute address as written, any other resolved against "about:blank", i.e. behind it.
std::string imageSource(const Element& image) {
  const std::string* source = image.attribute("src");
  if (source == nullptr) return {};
  std::string_view address = *source;
  while (!address.empty() && isAsciiWhiteSpace(address.front())) address.remove_prefix(1);
  while (!address.empty() && isAsciiWhiteSpace(address.back())) address.remove_suffix(1);
  if (address.empty()) return {};
  if (hasScheme(address)) return std::string(address);
  return "about:blank" + std::string(address);
}

std::string valueOf(const Element& element) {
  if (element.hasTag("TD")) return element.outerText();
  if (element.hasTag("IMG")) return imageSource(element);
  if (element.hasTag("INPUT")) {
    const std::string* value = element.attribute("value");
    return value != nullptr ? *value : std::string();
  }
  return element.innerText();
}

}  // namespace

void VdraHTMLDoc::loadHtml(std::string_view html, std::size_t maxBytes) {
  document_ = platform::html::Document::parse(html, maxBytes);
}

const Element* findNthChildByTag(const Element& parent, std::string_view upperCaseTag, long n,
                                 bool lookIntoForms) {
  std::vector<const Element*> forms;
  const Element* found = findAmongChildren(parent, upperCaseTag, n, lookIntoForms ? &forms : nullptr);
  for (std::size_t i = 0; found == nullptr && i < forms.size(); ++i) {
    found = findAmongChildren(*forms[i], upperCaseTag, n, nullptr);
  }
  return found;
}

std::string VdraHTMLDoc::evaluatePath(std::string_view path) const {
  const Element* current = document_ != nullptr ? document_->body() : nullptr;
  if (current == nullptr) return {};
  const Element* found = nullptr;

  for (const std::string_view step : platform::splitText(path, "/*\n", platform::EmptyPieces::Drop)) {
    const std::size_t open = step.find('[');
    const std::size_t close = open == std::string_view::npos ? open : step.find(']', open + 1);
    if (close == std::string_view::npos) return {};
    std::string tag(step.substr(0, open));
    for (char& c : tag) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    const std::string indexText(step.substr(open + 1, close - open - 1));
    const long n = std::strtol(indexText.c_str(), nullptr, 0);

    if (startsWith(tag, "BODY")) continue;
    found = findNthChildByTag(*current, tag, n, true);
    if (found == nullptr && current->hasTag("FORM")) {
      // The step may name a sibling of the FORM the walk went into.
      if (const Element* parent = current->parentElement()) {
        current = parent;
        found = findNthChildByTag(*current, tag, n, false);
      }
    }
    if (found == nullptr) {
      if (startsWith(tag, "TBODY")) continue;
      return {};
    }
    current = found;
  }
  return found != nullptr ? valueOf(*found) : std::string();
}

}  // namespace Vdra
