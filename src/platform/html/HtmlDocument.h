#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/html/detail/HtmlNesting.h"
#include "platform/html/detail/HtmlNode.h"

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
  static std::unique_ptr<Document> parse(std::string_view html,
                                         std::size_t maxBytes = std::string_view::npos);
  // The second half of parse: the tree of a page that limitNesting has already limited to
  // kMaxDepth - 2 elements below BODY, `renamed` listing the tags it renamed (none when it was
  // asked for no renaming). Limits nothing itself.
  static std::unique_ptr<Document> parseLimited(std::string_view limitedHtml,
                                                const std::vector<RenamedTag>& renamed);

  // The HTML element; null only for a document that was built by hand without one.
  Element* documentElement() const;
  Element* head() const;
  Element* body() const;

  // New nodes, detached until inserted.
  std::unique_ptr<Element> createElement(std::string_view tagName) const;
  std::unique_ptr<Text> createTextNode(std::string_view data) const;
  // An element from its tag text, as in createElement("<input type=text name=q>"): the one
  // element the markup makes, with its attributes and content; null when the markup makes no
  // element or more than one top-level node.
  std::unique_ptr<Element> createElementFromMarkup(std::string_view markup) const;
  // The nodes `markup` makes when parsed as the content of an element `contextTag` (a DIV unless
  // said otherwise), detached and in order; the depth cap of a page holds.
  std::vector<std::unique_ptr<Node>> parseFragment(std::string_view markup,
                                                   std::string_view contextTag = "div") const;

  // Sends `event` to event.target, then to each of its ancestors up to this document, unless a
  // handler sets cancelBubble. The path is fixed when the dispatch starts; a node on it that a
  // handler frees is skipped. While it runs, currentEvent() is `event` (nested dispatches stack).
  // Returns event.returnValue: false when the host must skip its default action. A target not
  // in this document hears nothing and gives true.
  bool dispatchEvent(Event& event);
  Event* currentEvent() const { return currentEvent_; }

 protected:
  std::unique_ptr<Node> cloneSelf() const override { return std::make_unique<Document>(); }

 private:
  Event* currentEvent_ = nullptr;
};

}  // namespace platform::html
