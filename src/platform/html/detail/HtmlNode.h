#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small document object model of our own for HTML pages: the template applier reads it, the
// plug-in's host builds on it. A tree of nodes, each owned by its parent (the document owns the
// root); a node pointer stays valid as long as the node is in its document. Ownership moves with
// std::unique_ptr: insertion takes a detached subtree, removeChild and replaceChild hand the taken
// subtree back to the caller, whose pointer then decides how long it lives. No locking: one
// thread at a time works on one document.
namespace platform::html {

enum class NodeType { Document, Element, Text, Comment };

class Document;
class Element;
class Node;

// One event on its way through the tree. The host fills in what the user did and the target its
// hit test found; handlers may set cancelBubble (no further ancestors) and returnValue (false:
// the host skips its default action, such as following a link).
struct Event {
  std::string type;  // "mousedown", "click", "keydown", ... (no "on")
  Node* target = nullptr;
  int clientX = 0;
  int clientY = 0;
  int button = 0;  // 1 left, 2 right, 4 middle
  bool ctrlKey = false;
  int keyCode = 0;
  bool cancelBubble = false;
  bool returnValue = true;
};

using EventHandler = std::function<void(Event&)>;

class Node {
 public:
  // Takes the subtree apart with a list of its own: no recursion, whatever the depth.
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeType type() const { return type_; }
  // "#text", "#comment", "#document", or an element's tag name (upper case).
  std::string_view nodeName() const;
  Node* parentNode() const { return parent_; }
  // The parent when it is an element; null for the document's root element.
  Element* parentElement() const;

  // Every child (elements, texts, comments) in document order.
  const std::vector<std::unique_ptr<Node>>& childNodes() const { return childNodes_; }
  // The element children only, in document order.
  std::vector<Element*> children() const;

  Element* asElement();
  const Element* asElement() const;

  // The document this node is in (walking up to the root); null for the document itself and for
  // a node that is in none, such as one taken out by removeChild or not inserted yet.
  Document* ownerDocument() const;

  // Insertion takes `child` only when it succeeds: a document, a node that holds this one, an
  // empty pointer or a `reference` that is not a child of this node leave it with the caller and
  // give null. Otherwise the inserted node is returned.
  // Adds `child` as the last child.
  Node* appendChild(std::unique_ptr<Node>&& child);
  // Adds `child` before `reference`, or last when `reference` is null.
  Node* insertBefore(std::unique_ptr<Node>&& child, Node* reference);
  // Puts `child` in the place of `oldChild` and returns `oldChild`'s subtree, now detached.
  std::unique_ptr<Node> replaceChild(std::unique_ptr<Node>&& child, Node* oldChild);
  // Takes `child` out and hands its subtree to the caller; null when it is not a child.
  std::unique_ptr<Node> removeChild(Node* child);

  // A copy of this node (of its subtree with `deep`), detached; a document is copied as an empty
  // document. Event sinks and handlers are not copied, nor a form field's typed value.
  std::unique_ptr<Node> cloneNode(bool deep) const;

  // The text of every text node below this one in document order (comments add nothing).
  std::string textContent() const;
  // Replaces the children by one text node (none for an empty text). Not for the document.
  void setTextContent(std::string_view text);

  // The first element below this node whose id attribute is `id`, in document order.
  Element* getElementById(std::string_view id) const;

  // Events. A sink hears every event that reaches this node; registering gives a cookie for
  // unregistering (0 when `sink` is empty; cookies are never reused on one node).
  std::uint32_t registerEventSink(EventHandler sink);
  // The same for one handler shared by many nodes, which then costs no copy per node.
  std::uint32_t registerEventSink(std::shared_ptr<EventHandler> sink);
  std::uint32_t registerEventSink(std::nullptr_t) { return 0; }
  bool unregisterEventSink(std::uint32_t cookie);
  // Handler properties such as "onmousedown": one per event type, heard after the sinks. An
  // empty handler clears it; names are compared without regard to ASCII case.
  void setEventHandler(std::string_view property, EventHandler handler);
  void setEventHandler(std::string_view property, std::shared_ptr<EventHandler> handler);
  void setEventHandler(std::string_view property, std::nullptr_t) {
    setEventHandler(property, EventHandler());
  }
  bool hasEventHandler(std::string_view property) const;

 protected:
  explicit Node(NodeType type) : type_(type) {}
  // A copy of this node alone, without its children.
  virtual std::unique_ptr<Node> cloneSelf() const = 0;

 private:
  friend class Document;

  bool holds(const Node* node) const;
  bool acceptsChild(const std::unique_ptr<Node>& child) const;
  std::vector<std::unique_ptr<Node>>::iterator findChild(const Node* child);
  // Calls the sinks, then the handler property, for `event`.
  void deliver(Event& event);
  const std::shared_ptr<bool>& lifeToken();

  NodeType type_;
  // The last sink cookie given out on this node (in the padding after type_).
  std::uint32_t lastCookie_ = 0;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> childNodes_;
  // A sink (cookie set, no property) or a handler property such as "onclick" (cookie 0).
  struct Listener {
    std::uint32_t cookie;
    std::string property;
    std::shared_ptr<EventHandler> handler;
  };
  // Kept on the node itself: a listening node costs one allocation, and a page's many plain
  // nodes only the empty vector.
  std::vector<Listener> listeners_;
  // Made when the node is on an event's path; set to false when it is destroyed, so a dispatch
  // whose handler removed and freed the node skips it rather than touching freed memory.
  std::shared_ptr<bool> alive_;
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

  // Every attribute in markup order; the list read holds until an attribute of this element changes.
  const std::vector<Attribute>& attributes() const;
  // The value of the attribute named `name` (compared without regard to ASCII case), or null.
  const std::string* attribute(std::string_view name) const;
  // Sets, resp. removes, the attribute (its name stored in lower case); setting keeps its place.
  void setAttribute(std::string_view name, std::string_view value);
  bool removeAttribute(std::string_view name);

  // A form field's current value, kept apart from the markup as a browser keeps it: an INPUT
  // shows its value attribute and a TEXTAREA its text until a value is set; setting changes
  // neither. Other elements have the value attribute as their value, and setValue sets it.
  std::string value() const;
  void setValue(std::string_view value);

  // One property of the style attribute, named as in CSS ("background-color") or as a script
  // names it ("backgroundColor"). Setting replaces it or adds it at the end; an empty value
  // removes it.
  std::string styleProperty(std::string_view name) const;
  void setStyleProperty(std::string_view name, std::string_view value);

  // The scroll offsets, in pixels: no layout here, the host sets them.
  long scrollLeft() const { return scrollLeft_; }
  long scrollTop() const { return scrollTop_; }
  void setScrollLeft(long pixels) { scrollLeft_ = pixels; }
  void setScrollTop(long pixels) { scrollTop_ = pixels; }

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

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  // The list to change, copied first when a clone shares it.
  std::vector<Attribute>& ownAttributes();

  std::string tagName_;
  // Shared by an element and its clones until one of them changes an attribute: a page's many
  // copies of one template element (the capture's highlights) then cost no string copies.
  // Null when the element has no attributes. A clone is made on its original's thread, and a
  // list is only changed by an element that holds it alone.
  std::shared_ptr<std::vector<Attribute>> attributes_;
  std::optional<std::string> value_;  // set by setValue on an INPUT or TEXTAREA
  long scrollLeft_ = 0;
  long scrollTop_ = 0;
};

class Text : public Node {
 public:
  explicit Text(std::string data) : Node(NodeType::Text), data_(std::move(data)) {}
  const std::string& data() const { return data_; }
  void setData(std::string data) { data_ = std::move(data); }

 protected:
  std::unique_ptr<Node> cloneSelf() const override { return std::make_unique<Text>(data_); }

 private:
  std::string data_;
};

class Comment : public Node {
 public:
  explicit Comment(std::string data) : Node(NodeType::Comment), data_(std::move(data)) {}
  const std::string& data() const { return data_; }

 protected:
  std::unique_ptr<Node> cloneSelf() const override { return std::make_unique<Comment>(data_); }

 private:
  std::string data_;
};

}  // namespace platform::html
