// The rules of Element::innerText (see HtmlNode.h), after the way a browser lays out text
// without style sheets.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/html/detail/HtmlNode.h"

namespace platform::html {
namespace {

bool isOneOf(const std::string& tag, std::initializer_list<std::string_view> tags) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool isHidden(const std::string& tag) {
  return isOneOf(tag, {"SCRIPT", "STYLE", "NOSCRIPT", "TEMPLATE", "HEAD", "TITLE", "IFRAME", "NOEMBED",
                       "NOFRAMES", "OBJECT", "AREA", "MAP", "PARAM"});
}

bool keepsWhiteSpace(const std::string& tag) {
  return isOneOf(tag, {"PRE", "TEXTAREA", "LISTING", "PLAINTEXT", "XMP"});
}

bool isBlock(const std::string& tag) {
  return isOneOf(
      tag, {"ADDRESS", "ARTICLE", "ASIDE",     "BLOCKQUOTE", "CAPTION", "CENTER",   "DD",         "DETAILS",
            "DIALOG",  "DIR",     "DIV",       "DL",         "DT",      "FIELDSET", "FIGCAPTION", "FIGURE",
            "FOOTER",  "FORM",    "H1",        "H2",         "H3",      "H4",       "H5",         "H6",
            "HEADER",  "HGROUP",  "HR",        "LEGEND",     "LI",      "LISTING",  "MAIN",       "MENU",
            "NAV",     "OL",      "OPTION",    "PRE",        "SECTION", "SUMMARY",  "TABLE",      "TR",
            "UL",      "XMP",     "PLAINTEXT", "BODY",       "HTML"});
}

bool isCell(const Node& node) {
  const Element* element = node.asElement();
  return element != nullptr && (element->hasTag("TD") || element->hasTag("TH"));
}

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Collects text and line-break requests, collapsing white space as it goes: a blank is written
// only between two visible characters of one line; line breaks asked for at one place merge to
// the largest request; nothing is written before the first or after the last visible character.
class TextBuilder {
 public:
  void addCollapsible(std::string_view text) {
    for (char c : text) {
      if (isWhiteSpace(c)) {
        if (!suppressSpace_) pendingSpace_ = true;
      } else {
        flush();
        out_ += c;
      }
    }
  }

  void addVerbatim(std::string_view text) {
    if (text.empty()) return;
    flush();
    out_ += text;
    suppressSpace_ = out_.back() == '\n';
  }

  void requestBreaks(int count) {
    pendingSpace_ = false;
    pendingBreaks_ = std::max(pendingBreaks_, count);
  }

  // BR: a line break at this very place, even at the start or after another BR.
  void forceBreak() {
    flushBreaks();
    out_ += '\n';
    pendingSpace_ = false;
    suppressSpace_ = true;
  }

  void addTab() {
    pendingSpace_ = false;
    flush();
    out_ += '\t';
    suppressSpace_ = true;
  }

  std::string take() { return std::move(out_); }

 private:
  void flushBreaks() {
    if (pendingBreaks_ > 0 && !out_.empty()) {
      const int already = out_.back() == '\n' ? 1 : 0;
      out_.append(static_cast<std::size_t>(std::max(0, pendingBreaks_ - already)), '\n');
    }
    pendingBreaks_ = 0;
  }

  void flush() {
    if (pendingBreaks_ > 0 && !out_.empty()) {
      flushBreaks();
      pendingSpace_ = false;
    }
    pendingBreaks_ = 0;
    if (pendingSpace_) out_ += ' ';
    pendingSpace_ = false;
    suppressSpace_ = false;
  }

  std::string out_;
  bool pendingSpace_ = false;
  int pendingBreaks_ = 0;
  bool suppressSpace_ = true;  // at the start of a line or after a tab
};

// Whether a cell follows `children[i]` among its siblings.
bool cellFollows(const std::vector<std::unique_ptr<Node>>& children, std::size_t i) {
  for (std::size_t j = i + 1; j < children.size(); ++j) {
    if (isCell(*children[j])) return true;
  }
  return false;
}

// Collects the text of `root`'s children, walking the tree with a stack of its own.
void collectChildren(const Element& root, TextBuilder& builder) {
  struct Frame {
    const Node* node;
    std::size_t next;  // the child to read next
    bool keepSpace;
    int breaks;  // line breaks the element asks for after its content
  };
  std::vector<Frame> stack{{&root, 0, keepsWhiteSpace(root.tagName()), 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const auto& children = frame.node->childNodes();
    if (frame.next == children.size()) {
      if (frame.breaks > 0) builder.requestBreaks(frame.breaks);
      stack.pop_back();
      // Cells of one row are separated by a tab.
      if (!stack.empty()) {
        const auto& siblings = stack.back().node->childNodes();
        const std::size_t index = stack.back().next - 1;
        if (isCell(*siblings[index]) && cellFollows(siblings, index)) builder.addTab();
      }
      continue;
    }
    const Node& child = *children[frame.next++];
    if (child.type() == NodeType::Text) {
      const auto& data = static_cast<const Text&>(child).data();
      if (frame.keepSpace) {
        builder.addVerbatim(data);
      } else {
        builder.addCollapsible(data);
      }
      continue;
    }
    if (child.type() != NodeType::Element) continue;
    const auto& element = static_cast<const Element&>(child);
    const std::string& tag = element.tagName();
    if (isHidden(tag)) continue;
    if (tag == "BR") {
      builder.forceBreak();
      continue;
    }
    const int breaks = tag == "P" ? 2 : isBlock(tag) ? 1 : 0;
    if (breaks > 0) builder.requestBreaks(breaks);
    stack.push_back({&element, 0, frame.keepSpace || keepsWhiteSpace(tag), breaks});
  }
}

}  // namespace

std::string Element::innerText() const {
  TextBuilder builder;
  collectChildren(*this, builder);
  return builder.take();
}

}  // namespace platform::html
