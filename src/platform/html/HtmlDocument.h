#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/html/HtmlNode.h"

namespace platform::html {

// A parsed HTML page. Parsing follows the HTML5 rules a browser uses, so the tree is the one a
// browser builds (HTML, HEAD and BODY always exist; TBODY is inserted into tables; misnested
// tags are repaired). Runs no script and fetches nothing.
class Document : public Node {
 public:
  Document() : Node(NodeType::Document) {}

  // The deepest an element sits (HTML is at depth 1). An element the page nests deeper is
  // attached beside the one at this depth, as a browser does, so deep pages cost no more than
  // flat ones and every walk of the tree stays bounded.
  static constexpr std::size_t kMaxDepth = 512;

  // Parses the first `maxBytes` bytes of `html` (UTF-8; invalid bytes become U+FFFD). Never
  // fails: any input gives a document with at least HTML, HEAD and BODY.
  static std::unique_ptr<Document> parse(std::string_view html, std::size_t maxBytes = std::string_view::npos);

  // The HTML element; null only for a document that was built by hand without one.
  Element* documentElement() const;
  Element* head() const;
  Element* body() const;
};

}  // namespace platform::html
