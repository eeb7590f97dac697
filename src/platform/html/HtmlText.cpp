// The rules of Element::innerText (see HtmlNode.h), after the way a browser lays out text
// without style sheets.
#include <algorithm>
#include <string_view>

#include "platform/html/HtmlNode.h"

namespace platform::html {
namespace {

bool isOneOf(const std::string& tag, std::initializer_list<std::string_view> tags) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool isHidden(const std::string& tag) {
  return isOneOf(tag, {"SCRIPT", "STYLE", "NOSCRIPT", "TEMPLATE", "HEAD", "TITLE", "IFRAME",
                       "NOEMBED", "NOFRAMES", "OBJECT", "AREA", "MAP", "PARAM"});
}

bool keepsWhiteSpace(const std::string& tag) {
  return isOneOf(tag, {"PRE", "TEXTAREA", "LISTING", "PLAINTEXT", "XMP"});
}

bool isBlock(const std::string& tag) {
  return isOneOf(tag, {"ADDRESS", "ARTICLE", "ASIDE", "BLOCKQUOTE", "CAPTION", "CENTER", "DD",
                       "DETAILS", "DIALOG", "DIR", "DIV", "DL", "DT", "FIELDSET", "FIGCAPTION",
                       "FIGURE", "FOOTER", "FORM", "H1", "H2", "H3", "H4", "H5", "H6", "HEADER",
                       "HGROUP", "HR", "LEGEND", "LI", "LISTING", "MAIN", "MENU", "NAV", "OL",
                       "OPTION", "PRE", "SECTION", "SUMMARY", "TABLE", "TR", "UL", "XMP",
                       "PLAINTEXT", "BODY", "HTML"});
}

bool isCell(const Node& node) {
  const Element* element = node.asElement();
  return element != nullptr && (element->hasTag("TD") || element->hasTag("TH"));
}

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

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

void collect(const Node& node, bool keepSpace, TextBuilder& builder);

void collectChildren(const Node& node, bool keepSpace, TextBuilder& builder) {
  const auto& children = node.childNodes();
  for (std::size_t i = 0; i < children.size(); ++i) {
    collect(*children[i], keepSpace, builder);
    if (isCell(*children[i])) {
      for (std::size_t j = i + 1; j < children.size(); ++j) {
        if (isCell(*children[j])) {
          builder.addTab();
          break;
        }
      }
    }
  }
}

void collect(const Node& node, bool keepSpace, TextBuilder& builder) {
  switch (node.type()) {
    case NodeType::Text: {
      const auto& data = static_cast<const Text&>(node).data();
      if (keepSpace) {
        builder.addVerbatim(data);
      } else {
        builder.addCollapsible(data);
      }
      return;
    }
    case NodeType::Element: {
      const auto& element = static_cast<const Element&>(node);
      const std::string& tag = element.tagName();
      if (isHidden(tag)) return;
      if (tag == "BR") {
        builder.forceBreak();
        return;
      }
      const int breaks = tag == "P" ? 2 : isBlock(tag) ? 1 : 0;
      if (breaks > 0) builder.requestBreaks(breaks);
      collectChildren(element, keepSpace || keepsWhiteSpace(tag), builder);
      if (breaks > 0) builder.requestBreaks(breaks);
      return;
    }
    case NodeType::Document:
      collectChildren(node, keepSpace, builder);
      return;
    case NodeType::Comment:
      return;
  }
}

}  // namespace

std::string Element::innerText() const {
  TextBuilder builder;
  collectChildren(*this, keepsWhiteSpace(tagName()), builder);
  return builder.take();
}

}  // namespace platform::html
