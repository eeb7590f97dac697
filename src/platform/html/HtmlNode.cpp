#include "platform/html/HtmlNode.h"

#include <algorithm>
#include <vector>

namespace platform::html {
namespace {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

bool isOneOf(const std::string& tag, std::initializer_list<std::string_view> tags) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Elements that have no end tag.
bool isVoid(const std::string& tag) {
  return isOneOf(tag, {"AREA", "BASE", "BASEFONT", "BGSOUND", "BR", "COL", "EMBED", "FRAME", "HR",
                       "IMG", "INPUT", "KEYGEN", "LINK", "META", "PARAM", "SOURCE", "TRACK", "WBR"});
}

// Elements whose text the parser takes as it is, so it is written back unescaped.
bool keepsRawText(const std::string& tag) {
  return isOneOf(tag, {"STYLE", "SCRIPT", "XMP", "IFRAME", "NOEMBED", "NOFRAMES", "PLAINTEXT",
                       "NOSCRIPT"});
}

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

void appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&') {
      out += "&amp;";
    } else if (c == '\xC2' && text.substr(i, 2) == kNoBreakSpace) {
      out += "&nbsp;";
      ++i;
    } else if (inAttribute && c == '"') {
      out += "&quot;";
    } else if (!inAttribute && c == '<') {
      out += "&lt;";
    } else if (!inAttribute && c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
}

void appendLowerCase(std::string& out, const std::string& text) {
  for (char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

void appendStartTag(std::string& out, const Element& element) {
  out += '<';
  appendLowerCase(out, element.tagName());
  for (const auto& attribute : element.attributes()) {
    out += ' ';
    out += attribute.name;
    out += "=\"";
    appendEscaped(out, attribute.value, true);
    out += '"';
  }
  out += '>';
}

// Writes `node` (with `withSelf`) or only its children, walking the tree with a stack of its own.
void serialize(std::string& out, const Node& root, bool withSelf) {
  struct Frame {
    const Node* node;
    std::size_t next;  // the child to write next
    bool raw;          // its text children are written as they are
  };
  std::vector<Frame> stack;
  auto enter = [&](const Node& node) {
    const Element* element = node.asElement();
    if (element != nullptr) {
      appendStartTag(out, *element);
      if (isVoid(element->tagName())) return;
    }
    stack.push_back({&node, 0, element != nullptr && keepsRawText(element->tagName())});
  };
  if (withSelf) {
    enter(root);
  } else {
    const Element* element = root.asElement();
    stack.push_back({&root, 0, element != nullptr && keepsRawText(element->tagName())});
  }
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const auto& children = frame.node->childNodes();
    if (frame.next == children.size()) {
      const Element* element = frame.node->asElement();
      const bool closes = element != nullptr && (withSelf || stack.size() > 1);
      stack.pop_back();
      if (closes) {
        out += "</";
        appendLowerCase(out, element->tagName());
        out += '>';
      }
      continue;
    }
    const Node& child = *children[frame.next++];
    switch (child.type()) {
      case NodeType::Text:
        if (frame.raw) {
          out += static_cast<const Text&>(child).data();
        } else {
          appendEscaped(out, static_cast<const Text&>(child).data(), false);
        }
        break;
      case NodeType::Comment:
        out += "<!--";
        out += static_cast<const Comment&>(child).data();
        out += "-->";
        break;
      case NodeType::Element:
      case NodeType::Document:
        enter(child);
        break;
    }
  }
}

}  // namespace

Node::~Node() {
  std::vector<std::unique_ptr<Node>> pending = std::move(childNodes_);
  while (!pending.empty()) {
    std::unique_ptr<Node> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->childNodes_) pending.push_back(std::move(child));
    node->childNodes_.clear();
  }  // each node goes here, its children already taken
}

Element* Node::parentElement() const {
  return parent_ != nullptr ? parent_->asElement() : nullptr;
}

std::vector<Element*> Node::children() const {
  std::vector<Element*> elements;
  for (const auto& child : childNodes_) {
    if (child->type_ == NodeType::Element) elements.push_back(static_cast<Element*>(child.get()));
  }
  return elements;
}

Element* Node::asElement() {
  return type_ == NodeType::Element ? static_cast<Element*>(this) : nullptr;
}

const Element* Node::asElement() const {
  return type_ == NodeType::Element ? static_cast<const Element*>(this) : nullptr;
}

Node* Node::appendChild(std::unique_ptr<Node> child) {
  child->parent_ = this;
  childNodes_.push_back(std::move(child));
  return childNodes_.back().get();
}

Element::Element(std::string_view tagName, std::vector<Attribute> attributes)
    : Node(NodeType::Element), tagName_(tagName), attributes_(std::move(attributes)) {
  for (char& c : tagName_) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
}

const std::string* Element::attribute(std::string_view name) const {
  for (const auto& attribute : attributes_) {
    if (equalsIgnoringAsciiCase(attribute.name, name)) return &attribute.value;
  }
  return nullptr;
}

std::string Element::innerHtml() const {
  std::string out;
  serialize(out, *this, false);
  return out;
}

std::string Element::outerHtml() const {
  std::string out;
  serialize(out, *this, true);
  return out;
}

}  // namespace platform::html
