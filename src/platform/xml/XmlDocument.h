#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// XML documents as the engine reads its templates: parse a text, walk the nodes, read names and
// values. Parsing reads only the given text: a document type declaration is refused, so no
// entity is declared or expanded and nothing is loaded from a file or the network. Text nodes
// that hold only white space are left out of the tree, as a reader that does not preserve white
// space leaves them. A document is used by one thread at a time; documents are independent.
namespace platform::xml {

enum class NodeType { Element, Text, CData, Comment, ProcessingInstruction, Other };

// A handle to one node of a Document; valid while the document lives. A default-built handle
// is null.
class Node {
 public:
  Node() = default;

  explicit operator bool() const { return node_ != nullptr; }
  NodeType type() const;
  // The element's qualified name; "#text", "#cdata-section", "#comment" for those nodes, the
  // target of a processing instruction.
  std::string name() const;
  // The text of a text, CDATA, comment or processing-instruction node; empty for an element.
  std::string value() const;
  // The children in document order, without white-space-only text nodes.
  std::vector<Node> childNodes() const;

 private:
  friend class Document;
  explicit Node(void* node) : node_(node) {}
  void* node_ = nullptr;
};

class Document {
 public:
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Parses `text` (UTF-8 unless its declaration names another encoding). Returns null and sets
  // `error` to a one-line reason when the text is not a well-formed document or holds a
  // document type declaration.
  static std::unique_ptr<Document> parse(std::string_view text, std::string& error);

  Node documentElement() const;

 private:
  explicit Document(void* document) : document_(document) {}
  void* document_;
};

}  // namespace platform::xml
