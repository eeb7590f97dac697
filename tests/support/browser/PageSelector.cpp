#include "browser/PageSelector.h"

#include <cstdlib>
#include <vector>

#include "platform/html/HtmlDocument.h"

namespace vindara::testing::browser {
namespace {

using platform::html::Element;
using platform::html::Node;

// The capture's highlight element.
constexpr std::string_view kHighlightTag = "VINDARA";

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// The child elements of `parent` as the page has them, highlights replaced by what they hold.
void childElements(const Node& parent, std::vector<Element*>& out) {
  for (const auto& child : parent.childNodes()) {
    Element* element = child->asElement();
    if (!element) continue;
    if (element->tagName() == kHighlightTag) {
      childElements(*element, out);
    } else {
      out.push_back(element);
    }
  }
}

Element* firstWithTag(Node& root, const std::string& tag) {
  std::vector<Node*> pending{&root};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (Element* element = node->asElement(); element && element->tagName() == tag) return element;
    const auto& children = node->childNodes();
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
  }
  return nullptr;
}

Element* fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return nullptr;
}

Element* followPath(platform::html::Document& document, std::string_view path, std::string* why) {
  Node* current = &document;
  std::string walked;
  // The stored templates' form, "/*body[1]/*div[2]", is the same path.
  const bool stored = path.starts_with("/*");
  if (stored) path.remove_prefix(1);
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (stored && step.starts_with("*")) step.remove_prefix(1);
    const std::size_t open = step.find('[');
    if (open == 0 || open == std::string_view::npos || !step.ends_with("]"))
      return fail(why, "bad step \"" + std::string(step) + "\" (NAME[i] wanted)");
    const std::string name = upper(step.substr(0, open));
    const std::string number(step.substr(open + 1, step.size() - open - 2));
    char* end = nullptr;
    const long index = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || index < 1)
      return fail(why, "bad step \"" + std::string(step) + "\" (NAME[i] wanted)");
    if (current == &document) {
      // A path starts at BODY.
      Element* body = document.body();
      if (name != "BODY" || index != 1 || !body) return fail(why, "a path starts with BODY[1]");
      current = body;
      walked = "BODY[1]";
      continue;
    }
    std::vector<Element*> children;
    childElements(*current, children);
    long seen = 0;
    Element* found = nullptr;
    for (Element* child : children) {
      if (child->tagName() == name && ++seen == index) {
        found = child;
        break;
      }
    }
    if (!found) return fail(why, walked + " has no " + std::string(step));
    current = found;
    walked += "/" + std::string(step);
  }
  if (current == &document) return fail(why, "empty path");
  return current->asElement();
}

}  // namespace

Element* findElement(platform::html::Document& document, std::string_view selector, std::string* why) {
  if (selector.empty()) return fail(why, "empty selector");
  if (selector.front() == '#') {
    Element* element = document.getElementById(selector.substr(1));
    return element ? element : fail(why, "no element with id \"" + std::string(selector.substr(1)) + "\"");
  }
  if (selector.find_first_of("/[") != std::string_view::npos) return followPath(document, selector, why);
  Element* element = firstWithTag(document, upper(selector));
  return element ? element : fail(why, "no " + std::string(selector) + " element");
}

}  // namespace vindara::testing::browser
