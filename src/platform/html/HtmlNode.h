#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A small document object model of our own for HTML pages: the template applier reads it, the
// plug-in's host builds on it. A tree of nodes, each owned by its parent (the document owns the
// root); a node pointer stays valid as long as the node is in its document. No locking: one
// thread at a time works on one document.
namespace platform::html {

enum class NodeType { Document, Element, Text, Comment };

class Element;

class Node {
 public:
  // Takes the subtree apart with a list of its own: no recursion, whatever the depth.
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeType type() const { return type_; }
  Node* parentNode() const { return parent_; }
  // The parent when it is an element; null for the document's root element.
  Element* parentElement() const;

  // Every child (elements, texts, comments) in document order.
  const std::vector<std::unique_ptr<Node>>& childNodes() const { return childNodes_; }
  // The element children only, in document order.
  std::vector<Element*> children() const;

  Element* asElement();
  const Element* asElement() const;

  // Adds `child` as the last child and returns it.
  Node* appendChild(std::unique_ptr<Node> child);

 protected:
  explicit Node(NodeType type) : type_(type) {}

 private:
  NodeType type_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> childNodes_;
};

struct Attribute {
  std::string name;   // lower case, as the parser leaves HTML attribute names
  std::string value;  // entities decoded
};

class Element : public Node {
 public:
  // `tagName` is stored upper-cased ("div" becomes "DIV").
  explicit Element(std::string_view tagName, std::vector<Attribute> attributes = {});

  const std::string& tagName() const { return tagName_; }
  bool hasTag(std::string_view upperCaseTag) const { return tagName_ == upperCaseTag; }

  const std::vector<Attribute>& attributes() const { return attributes_; }
  // The value of the attribute named `name` (compared without regard to ASCII case), or null.
  const std::string* attribute(std::string_view name) const;

  // The text a reader sees, by these rules: SCRIPT, STYLE and other elements that are not shown
  // add nothing; runs of white space collapse to one blank and vanish at the start and end of a
  // line; BR is a line break; block elements (DIV, LI, TR, headings, ...) start and end a line and
  // P leaves one empty line around it; table cells of one row are separated by a tab; PRE,
  // TEXTAREA and LISTING keep their white space. Line breaks are "\n".
  std::string innerText() const;
  // Read, the outer text is the inner text.
  std::string outerText() const { return innerText(); }

  // The element's children, resp. the element itself, written as HTML (tag names in lower case,
  // attribute values in double quotes, text escaped; the content of SCRIPT, STYLE and the other
  // raw-text elements as it is).
  std::string innerHtml() const;
  std::string outerHtml() const;

 private:
  std::string tagName_;
  std::vector<Attribute> attributes_;
};

class Text : public Node {
 public:
  explicit Text(std::string data) : Node(NodeType::Text), data_(std::move(data)) {}
  const std::string& data() const { return data_; }

 private:
  std::string data_;
};

class Comment : public Node {
 public:
  explicit Comment(std::string data) : Node(NodeType::Comment), data_(std::move(data)) {}
  const std::string& data() const { return data_; }

 private:
  std::string data_;
};

}  // namespace platform::html
