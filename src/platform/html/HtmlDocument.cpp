#include "platform/html/HtmlDocument.h"

#include <gumbo.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/html/detail/HtmlNesting.h"

namespace platform::html {
namespace {

// The tags that reached the parser renamed (limitNesting), with where the parsed page lies. The
// copy of the tree meets them in page order as a rule, so the one after the last found is
// looked at first.
class Renamed {
 public:
  Renamed(const char* page, const std::vector<RenamedTag>& tags) : page_(page), tags_(tags) {}

  // The renamed tags at the start tag the parser read at `tag`: the empty blocks that go right
  // before its element, then the element's own (its page's name). None for an element that was
  // not renamed.
  std::span<const RenamedTag> at(const char* tag) {
    if (tags_.empty() || tag == nullptr) return {};
    const auto offset = static_cast<std::size_t>(tag - page_);
    if (next_ >= tags_.size() || tags_[next_].offset != offset) {
      const auto found =
          std::lower_bound(tags_.begin(), tags_.end(), offset,
                           [](const RenamedTag& each, std::size_t at) { return each.offset < at; });
      if (found == tags_.end() || found->offset != offset) return {};
      next_ = static_cast<std::size_t>(found - tags_.begin());
    }
    const std::size_t first = next_;
    while (next_ < tags_.size() && tags_[next_].offset == offset) ++next_;
    return std::span<const RenamedTag>(tags_).subspan(first, next_ - first);
  }

 private:
  const char* page_;
  const std::vector<RenamedTag>& tags_;  // in page order
  std::size_t next_ = 0;
};

std::string_view tagNameOf(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  // An element the parser does not know keeps the name written in the page.
  GumboStringPiece name = element.original_tag;
  gumbo_tag_from_original_text(&name);
  return {name.data != nullptr ? name.data : "", name.length};
}

// A node of ours for a parser node; null for the document node, which has no counterpart. An
// element that reached the parser renamed gets `renamedName`.
std::unique_ptr<Node> convertNode(const GumboNode& node, std::string_view renamedName) {
  switch (node.type) {
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
      const GumboElement& source = node.v.element;
      std::vector<Attribute> attributes;
      attributes.reserve(source.attributes.length);
      for (unsigned i = 0; i < source.attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(source.attributes.data[i]);
        attributes.push_back({attribute->name, attribute->value});
      }
      return std::make_unique<Element>(renamedName.empty() ? tagNameOf(source) : renamedName,
                                       std::move(attributes));
    }
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE:
      return std::make_unique<Text>(node.v.text.text);
    case GUMBO_NODE_COMMENT:
      return std::make_unique<Comment>(node.v.text.text);
    case GUMBO_NODE_DOCUMENT:
      break;
  }
  return nullptr;
}

// Copies the parser's tree below `children` into `document`, walking it with a stack of its own
// so that no depth of page can exhaust the thread's stack. An element deeper than
// Document::kMaxDepth is attached beside the element at that depth instead.
void convertTree(const GumboVector& children, Node& document, Renamed renamed, std::size_t pageBytes) {
  // One frame a level of the parser's tree; the depth of a frame's `target` (the document 0,
  // HTML 1, ...) is its index, capped at Document::kMaxDepth.
  struct Frame {
    const GumboVector* children;  // the parser's children still to copy
    unsigned next;
    Node* target;  // where they go
  };
  std::vector<Frame> stack;
  // A deep page has about as many levels as start tags: room for them is reserved, though not
  // touched until used, so the stack never moves as it grows.
  stack.reserve(pageBytes / 3 + 8);
  stack.push_back({&children, 0, &document});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.children->length) {
      stack.pop_back();
      continue;
    }
    const auto& source = *static_cast<const GumboNode*>(frame.children->data[frame.next++]);
    // A block that reached the parser renamed is an OPTION there (kRenamedTagName).
    std::span<const RenamedTag> run;
    if (source.type == GUMBO_NODE_ELEMENT && source.v.element.tag == GUMBO_TAG_OPTION)
      run = renamed.at(source.v.element.original_tag.data);
    auto node = convertNode(source, run.empty() ? std::string_view() : run.back().name);
    if (!node) continue;
    if (node->type() != NodeType::Element) {
      frame.target->appendChild(std::move(node));
      continue;
    }
    // Up to the cap the stack holds one frame a level, so the parent at the cap's level is
    // stack[kMaxDepth - 1].
    const bool atCap = stack.size() > Document::kMaxDepth;
    Node* parent = atCap ? stack[Document::kMaxDepth - 1].target : frame.target;
    for (const RenamedTag& empty : run.first(run.empty() ? 0 : run.size() - 1)) {
      for (std::size_t i = 0; i < empty.empty; ++i)
        parent->appendChild(std::make_unique<Element>(empty.name));
    }
    Node* element = parent->appendChild(std::move(node));
    stack.push_back({&source.v.element.children, 0, element});
  }
}

// Memory for one parse: the parser allocates from large blocks and frees nothing on its own; the
// whole lot goes when the parse's tree has been copied. Spares the many small frees of the
// parser's tree, which cost about as much as building it.
class ParseArena {
 public:
  static void* allocate(void* arena, std::size_t size) { return static_cast<ParseArena*>(arena)->take(size); }
  static void deallocate(void*, void*) {}

 private:
  static constexpr std::size_t kBlockBytes = 256 * 1024;
  static constexpr std::size_t kAlign = alignof(std::max_align_t);

  void* take(std::size_t size) {
    size = (size + kAlign - 1) / kAlign * kAlign;
    if (blocks_.empty() || size > left_) {
      const std::size_t bytes = std::max(size, kBlockBytes);
      blocks_.push_back(std::make_unique_for_overwrite<std::max_align_t[]>(bytes / kAlign + 1));
      next_ = reinterpret_cast<char*>(blocks_.back().get());
      left_ = bytes;
    }
    void* taken = next_;
    next_ += size;
    left_ -= size;
    return taken;
  }

  std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

Element* childElement(const Node* parent, std::string_view tag) {
  if (parent == nullptr) return nullptr;
  for (const auto& child : parent->childNodes()) {
    Element* element = child->asElement();
    if (element != nullptr && element->hasTag(tag)) return element;
  }
  return nullptr;
}

// Parses `html` (a whole page, or with `context` a fragment) and copies the result below `target`.
void parseInto(Node& target, std::string_view html, GumboTag context,
               const std::vector<RenamedTag>& renamed) {
  ParseArena arena;
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // the parse errors are of no use to us; recording them costs time
  options.allocator = &ParseArena::allocate;
  options.deallocator = &ParseArena::deallocate;
  options.userdata = &arena;
  options.fragment_context = context;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  const GumboOutput* output =
      gumbo_parse_with_options(&options, html.empty() ? "" : html.data(), html.size());
  if (output != nullptr)
    convertTree(output->document->v.document.children, target, {html.data(), renamed}, html.size());
}  // the arena takes the parser's tree with it

}  // namespace

std::unique_ptr<Document> Document::parse(std::string_view html, std::size_t maxBytes) {
  html = html.substr(0, maxBytes);
  // The parser counts in 32 bits; a page beyond that is not a page.
  if (html.size() > UINT_MAX) html = std::string_view();
  // HTML and BODY take two levels of the depth the parser is allowed.
  std::vector<RenamedTag> renamed;
  const std::optional<std::string> limited = limitNesting(html, kMaxDepth - 2, &renamed);
  return parseLimited(limited ? std::string_view(*limited) : html, renamed);
}

std::unique_ptr<Document> Document::parseLimited(std::string_view limitedHtml,
                                                 const std::vector<RenamedTag>& renamed) {
  auto document = std::make_unique<Document>();
  if (limitedHtml.size() > UINT_MAX) limitedHtml = std::string_view();
  parseInto(*document, limitedHtml, GUMBO_TAG_LAST, renamed);
  return document;
}

std::unique_ptr<Element> Document::createElement(std::string_view tagName) const {
  return std::make_unique<Element>(tagName);
}

std::unique_ptr<Text> Document::createTextNode(std::string_view data) const {
  return std::make_unique<Text>(std::string(data));
}

std::vector<std::unique_ptr<Node>> Document::parseFragment(std::string_view markup,
                                                           std::string_view contextTag) const {
  std::vector<std::unique_ptr<Node>> nodes;
  if (markup.size() > UINT_MAX) return nodes;
  const std::string context(contextTag);
  GumboTag tag = gumbo_tag_enum(context.c_str());
  if (tag == GUMBO_TAG_UNKNOWN || tag == GUMBO_TAG_LAST) tag = GUMBO_TAG_DIV;
  // A fragment's context is the caller's: no block is renamed for it.
  const std::optional<std::string> limited = limitNesting(markup, kMaxDepth - 2);
  if (limited) markup = *limited;
  Element holder("div");
  parseInto(holder, markup, tag, {});
  // The parser puts the fragment under an HTML element of its own.
  const auto& parsed = holder.childNodes();
  if (parsed.size() != 1 || parsed.front()->asElement() == nullptr) return nodes;
  Node& root = *parsed.front();
  while (!root.childNodes().empty()) nodes.push_back(root.removeChild(root.childNodes().front().get()));
  return nodes;
}

std::unique_ptr<Element> Document::createElementFromMarkup(std::string_view markup) const {
  std::vector<std::unique_ptr<Node>> nodes = parseFragment(markup);
  if (nodes.size() != 1 || nodes.front()->asElement() == nullptr) return nullptr;
  return std::unique_ptr<Element>(static_cast<Element*>(nodes.front().release()));
}

Element* Document::documentElement() const { return childElement(this, "HTML"); }

Element* Document::head() const { return childElement(documentElement(), "HEAD"); }

Element* Document::body() const {
  // A frameset page has no BODY; the frameset stands in its place.
  Element* html = documentElement();
  Element* body = childElement(html, "BODY");
  return body != nullptr ? body : childElement(html, "FRAMESET");
}

}  // namespace platform::html
