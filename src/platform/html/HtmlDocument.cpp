#include "platform/html/HtmlDocument.h"

#include <gumbo.h>

#include <climits>
#include <string>

namespace platform::html {
namespace {

std::string tagNameOf(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  // An element the parser does not know keeps the name written in the page.
  GumboStringPiece name = element.original_tag;
  gumbo_tag_from_original_text(&name);
  return std::string(name.data != nullptr ? name.data : "", name.length);
}

std::unique_ptr<Node> convert(const GumboNode& node);

void convertChildren(const GumboVector& children, Node& parent) {
  for (unsigned i = 0; i < children.length; ++i) {
    auto child = convert(*static_cast<const GumboNode*>(children.data[i]));
    if (child) parent.appendChild(std::move(child));
  }
}

std::unique_ptr<Node> convert(const GumboNode& node) {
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
      auto element = std::make_unique<Element>(tagNameOf(source), std::move(attributes));
      convertChildren(source.children, *element);
      return element;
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

Element* childElement(const Node* parent, std::string_view tag) {
  if (parent == nullptr) return nullptr;
  for (const auto& child : parent->childNodes()) {
    Element* element = child->asElement();
    if (element != nullptr && element->hasTag(tag)) return element;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Document> Document::parse(std::string_view html) {
  auto document = std::make_unique<Document>();
  // The parser counts in 32 bits; a page beyond that is not a page.
  if (html.size() > UINT_MAX) html = std::string_view();
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // the parse errors are of no use to us; recording them costs time
  GumboOutput* output = gumbo_parse_with_options(&options, html.empty() ? "" : html.data(), html.size());
  if (output != nullptr) {
    convertChildren(output->document->v.document.children, *document);
    gumbo_destroy_output(&options, output);
  }
  return document;
}

Element* Document::documentElement() const {
  return childElement(this, "HTML");
}

Element* Document::head() const {
  return childElement(documentElement(), "HEAD");
}

Element* Document::body() const {
  // A frameset page has no BODY; the frameset stands in its place.
  Element* html = documentElement();
  Element* body = childElement(html, "BODY");
  return body != nullptr ? body : childElement(html, "FRAMESET");
}

}  // namespace platform::html
