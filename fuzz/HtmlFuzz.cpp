// Fuzzes the HTML layer as the template applier uses it: the parse, the inner and outer text and
// HTML of the elements, and the evaluation of element paths.
//
// The input's first line is an element path, the rest a page. Whatever the page, the parse must
// keep the depth cap, every walk must finish, and a page written back as HTML must parse again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Transformer/VdraHTMLDoc.h"
#include "platform/html/HtmlDocument.h"

namespace {

using platform::html::Document;
using platform::html::Node;

// Checks the depth cap and reads a few elements' texts and markup (all of them would make a big
// page cost time in the square of its size).
void walk(const Document& document) {
  std::vector<std::pair<const Node*, std::size_t>> pending{{&document, 0}};
  std::size_t visited = 0;
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    if (depth > Document::kMaxDepth) std::abort();
    if (const auto* element = node->asElement(); element != nullptr && visited++ % 64 == 0) {
      (void)element->innerText();
      (void)element->innerHtml();
      (void)element->outerText();
    }
    for (const auto& child : node->childNodes()) {
      if (child->parentNode() != node) std::abort();
      if (child->asElement() != nullptr) pending.push_back({child.get(), depth + 1});
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view path = input.substr(0, newline);
  const std::string_view page = newline == std::string_view::npos ? input : input.substr(newline + 1);

  Vdra::VdraHTMLDoc document;
  document.loadHtml(page);
  (void)document.evaluatePath(path);
  const Document& parsed = *document.document();
  if (parsed.body() == nullptr) std::abort();
  walk(parsed);

  // What the parse hands the parser under other names, or not at all, changes no node: the tree
  // is the one of the page with its depth limited alone.
  const auto limited = platform::html::limitNesting(page, Document::kMaxDepth - 2);
  if (Document::parse(page)->documentElement()->outerHtml() !=
      Document::parseLimited(limited ? std::string_view(*limited) : page, {})->documentElement()->outerHtml())
    std::abort();

  const std::string html = parsed.body()->outerHtml();
  const auto again = Document::parse(html);
  if (again->body() == nullptr) std::abort();
  walk(*again);
  return 0;
}
