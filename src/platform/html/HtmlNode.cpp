#include "platform/html/detail/HtmlNode.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/html/detail/HtmlAscii.h"
#include "platform/html/HtmlDocument.h"

namespace platform::html {
namespace {

bool isOneOf(const std::string& tag, std::initializer_list<std::string_view> tags) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Elements that have no end tag.
bool isVoid(const std::string& tag) {
  return isOneOf(tag, {"AREA", "BASE", "BASEFONT", "BGSOUND", "BR", "COL", "EMBED", "FRAME", "HR", "IMG",
                       "INPUT", "KEYGEN", "LINK", "META", "PARAM", "SOURCE", "TRACK", "WBR"});
}

// Elements whose text the parser takes as it is, so it is written back unescaped.
bool keepsRawText(const std::string& tag) {
  return isOneOf(tag, {"STYLE", "SCRIPT", "XMP", "IFRAME", "NOEMBED", "NOFRAMES", "PLAINTEXT", "NOSCRIPT"});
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
  if (alive_) *alive_ = false;
  std::vector<std::unique_ptr<Node>> pending = std::move(childNodes_);
  while (!pending.empty()) {
    std::unique_ptr<Node> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->childNodes_) pending.push_back(std::move(child));
    node->childNodes_.clear();
  }  // each node goes here, its children already taken
}

std::string_view Node::nodeName() const {
  switch (type_) {
    case NodeType::Element:
      return static_cast<const Element*>(this)->tagName();
    case NodeType::Text:
      return "#text";
    case NodeType::Comment:
      return "#comment";
    case NodeType::Document:
      break;
  }
  return "#document";
}

Element* Node::parentElement() const { return parent_ != nullptr ? parent_->asElement() : nullptr; }

std::vector<Element*> Node::children() const {
  std::vector<Element*> elements;
  for (const auto& child : childNodes_) {
    if (child->type_ == NodeType::Element) elements.push_back(static_cast<Element*>(child.get()));
  }
  return elements;
}

Element* Node::asElement() { return type_ == NodeType::Element ? static_cast<Element*>(this) : nullptr; }

const Element* Node::asElement() const {
  return type_ == NodeType::Element ? static_cast<const Element*>(this) : nullptr;
}

Document* Node::ownerDocument() const {
  const Node* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root == this || root->type_ != NodeType::Document) return nullptr;
  return static_cast<Document*>(const_cast<Node*>(root));
}

// Whether `node` is this node or one of its ancestors.
bool Node::holds(const Node* node) const {
  for (const Node* up = this; up != nullptr; up = up->parent_) {
    if (up == node) return true;
  }
  return false;
}

bool Node::acceptsChild(const std::unique_ptr<Node>& child) const {
  // A detached subtree that holds this node would become its own ancestor. Only a node with
  // children can hold another, so building a tree node by node walks no ancestors.
  if (!child || child->type_ == NodeType::Document || child->parent_ != nullptr) return false;
  return child->childNodes_.empty() ? child.get() != this : !holds(child.get());
}

std::vector<std::unique_ptr<Node>>::iterator Node::findChild(const Node* child) {
  return std::find_if(childNodes_.begin(), childNodes_.end(),
                      [child](const std::unique_ptr<Node>& own) { return own.get() == child; });
}

Node* Node::appendChild(std::unique_ptr<Node>&& child) { return insertBefore(std::move(child), nullptr); }

Node* Node::insertBefore(std::unique_ptr<Node>&& child, Node* reference) {
  if (!acceptsChild(child)) return nullptr;
  auto place = reference == nullptr ? childNodes_.end() : findChild(reference);
  if (reference != nullptr && place == childNodes_.end()) return nullptr;
  child->parent_ = this;
  return childNodes_.insert(place, std::move(child))->get();
}

std::unique_ptr<Node> Node::replaceChild(std::unique_ptr<Node>&& child, Node* oldChild) {
  if (!acceptsChild(child)) return nullptr;
  auto place = findChild(oldChild);
  if (place == childNodes_.end()) return nullptr;
  std::unique_ptr<Node> old = std::exchange(*place, std::move(child));
  (*place)->parent_ = this;
  old->parent_ = nullptr;
  return old;
}

std::unique_ptr<Node> Node::removeChild(Node* child) {
  auto place = findChild(child);
  if (place == childNodes_.end()) return nullptr;
  std::unique_ptr<Node> old = std::move(*place);
  childNodes_.erase(place);
  old->parent_ = nullptr;
  return old;
}

std::unique_ptr<Node> Node::cloneNode(bool deep) const {
  std::unique_ptr<Node> copy = cloneSelf();
  if (!deep) return copy;
  // Pairs of an original and its copy whose children are still to copy.
  std::vector<std::pair<const Node*, Node*>> pending{{this, copy.get()}};
  while (!pending.empty()) {
    const auto [original, target] = pending.back();
    pending.pop_back();
    for (const auto& child : original->childNodes_) {
      Node* made = target->appendChild(child->cloneSelf());
      if (!child->childNodes_.empty()) pending.push_back({child.get(), made});
    }
  }
  return copy;
}

std::string Node::textContent() const {
  if (type_ == NodeType::Text) return static_cast<const Text*>(this)->data();
  if (type_ == NodeType::Comment) return static_cast<const Comment*>(this)->data();
  std::string out;
  // Children pushed in reverse so they come off in document order.
  std::vector<const Node*> pending;
  for (auto it = childNodes_.rbegin(); it != childNodes_.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    if (node->type_ == NodeType::Text) out += static_cast<const Text*>(node)->data();
    for (auto it = node->childNodes_.rbegin(); it != node->childNodes_.rend(); ++it)
      pending.push_back(it->get());
  }
  return out;
}

void Node::setTextContent(std::string_view text) {
  switch (type_) {
    case NodeType::Text:
      static_cast<Text*>(this)->setData(std::string(text));
      return;
    case NodeType::Comment:
    case NodeType::Document:
      return;
    case NodeType::Element:
      break;
  }
  std::vector<std::unique_ptr<Node>> old = std::move(childNodes_);
  childNodes_.clear();
  for (auto& child : old) child->parent_ = nullptr;
  if (!text.empty()) appendChild(std::make_unique<Text>(std::string(text)));
}  // the old children go here, each destroyed without recursion

Element* Node::getElementById(std::string_view id) const {
  std::vector<const Node*> pending;
  for (auto it = childNodes_.rbegin(); it != childNodes_.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    if (node->type_ != NodeType::Element) continue;
    const std::string* value = static_cast<const Element*>(node)->attribute("id");
    if (value != nullptr && *value == id) return const_cast<Element*>(static_cast<const Element*>(node));
    for (auto it = node->childNodes_.rbegin(); it != node->childNodes_.rend(); ++it)
      pending.push_back(it->get());
  }
  return nullptr;
}

Element::Element(std::string_view tagName, std::vector<Attribute> attributes)
    : Node(NodeType::Element), tagName_(tagName) {
  if (!attributes.empty()) attributes_ = std::make_shared<std::vector<Attribute>>(std::move(attributes));
  for (char& c : tagName_) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
}

const std::vector<Attribute>& Element::attributes() const {
  static const std::vector<Attribute> none;
  return attributes_ ? *attributes_ : none;
}

std::vector<Attribute>& Element::ownAttributes() {
  if (!attributes_) {
    attributes_ = std::make_shared<std::vector<Attribute>>();
  } else if (attributes_.use_count() > 1) {
    attributes_ = std::make_shared<std::vector<Attribute>>(*attributes_);
  }
  return *attributes_;
}

const std::string* Element::attribute(std::string_view name) const {
  for (const auto& attribute : attributes()) {
    if (equalsIgnoringAsciiCase(attribute.name, name)) return &attribute.value;
  }
  return nullptr;
}

std::unique_ptr<Node> Element::cloneSelf() const {
  auto copy = std::make_unique<Element>(tagName_);
  copy->attributes_ = attributes_;
  copy->scrollLeft_ = scrollLeft_;
  copy->scrollTop_ = scrollTop_;
  return copy;
}

void Element::setAttribute(std::string_view name, std::string_view value) {
  std::vector<Attribute>& attributes = ownAttributes();
  for (auto& attribute : attributes) {
    if (equalsIgnoringAsciiCase(attribute.name, name)) {
      attribute.value = value;
      return;
    }
  }
  std::string lower;
  appendLowerCase(lower, std::string(name));
  attributes.push_back({std::move(lower), std::string(value)});
}

bool Element::removeAttribute(std::string_view name) {
  if (attribute(name) == nullptr) return false;
  std::vector<Attribute>& attributes = ownAttributes();
  auto it = std::find_if(attributes.begin(), attributes.end(), [name](const Attribute& attribute) {
    return equalsIgnoringAsciiCase(attribute.name, name);
  });
  attributes.erase(it);
  return true;
}

std::string Element::value() const {
  const bool field = hasTag("INPUT") || hasTag("TEXTAREA");
  if (field && value_) return *value_;
  if (hasTag("TEXTAREA")) return textContent();
  const std::string* attribute = this->attribute("value");
  return attribute != nullptr ? *attribute : std::string();
}

void Element::setValue(std::string_view value) {
  if (hasTag("INPUT") || hasTag("TEXTAREA")) {
    value_ = std::string(value);
  } else {
    setAttribute("value", value);
  }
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
