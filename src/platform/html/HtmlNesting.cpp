#include "platform/html/detail/HtmlNesting.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform::html {
namespace {

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

enum Kind : unsigned {
  kVoid = 1,             // has no end tag
  kClosesParagraph = 2,  // its start tag closes an open P first
  kSpecial = 4,          // stops the search for the end tag of an ordinary element
  kFormatting = 8,       // B, I, A, ...: its end tag can reach past blocks
  kScopeBoundary = 16,   // ends the search for an element "in scope"
  kRawText = 32,         // the tokenizer takes its content as text up to its own end tag
  kLeavesForeign = 64,   // its start tag ends SVG or MathML content
  kHeading = 128,
  kNotOpened = 256,       // HTML, HEAD, BODY, FRAMESET: never a second one
  kRuled = 512,           // its start tag closes or opens other elements, or is ignored in places
  kCounted = 1024,        // start tags look for an open one of these
  kPlainPhrasing = 2048,  // opened with no rule of its own (kPlainPhrasingNames)
  kRenamable = 4096,      // kRenamableNames
};

constexpr std::string_view kVoidNames[] = {
    "area",  "base",   "basefont", "bgsound", "br",    "col",    "embed", "hr",  "img",   "image",
    "input", "keygen", "link",     "meta",    "param", "source", "track", "wbr", "frame", "menuitem"};
constexpr std::string_view kHeadingNames[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
constexpr std::string_view kClosesParagraphNames[] = {
    "address", "article", "aside",    "blockquote", "center", "details", "dialog",  "dir",
    "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "header",  "hgroup",
    "main",    "menu",    "nav",      "ol",         "p",      "section", "summary", "ul",
    "pre",     "listing", "form",     "plaintext",  "table",  "xmp",     "li",      "dd",
    "dt",      "h1",      "h2",       "h3",         "h4",     "h5",      "h6"};
constexpr std::string_view kOtherSpecialNames[] = {
    "applet",  "body",     "button",   "caption",  "colgroup", "frameset", "head",   "html",  "iframe",
    "marquee", "noembed",  "noframes", "noscript", "object",   "script",   "select", "style", "tbody",
    "td",      "template", "textarea", "tfoot",    "th",       "thead",    "title",  "tr"};
constexpr std::string_view kFormattingNames[] = {"a",    "b", "big",   "code",   "em",     "font", "i",
                                                 "nobr", "s", "small", "strike", "strong", "tt",   "u"};
constexpr std::string_view kScopeBoundaryNames[] = {"applet",  "caption", "html",     "table", "td",  "th",
                                                    "marquee", "object",  "template", "svg",   "math"};
constexpr std::string_view kRawTextNames[] = {"script",   "style",    "xmp",   "iframe",   "noembed",
                                              "noframes", "textarea", "title", "plaintext"};
constexpr std::string_view kLeavesForeignNames[] = {
    "b",     "big",   "blockquote", "body", "br",  "center", "code", "dd",      "div",    "dl",   "dt",
    "em",    "embed", "head",       "hr",   "i",   "img",    "li",   "listing", "menu",   "meta", "nobr",
    "ol",    "p",     "pre",        "ruby", "s",   "small",  "span", "strong",  "strike", "sub",  "sup",
    "table", "tt",    "u",          "ul",   "var", "h1",     "h2",   "h3",      "h4",     "h5",   "h6"};

// The elements whose open ones are counted.
constexpr std::array<std::string_view, 13> kCountedNames = {
    "p", "a", "nobr", "button", "form", "select", "table", "li", "dd", "dt", "svg", "math", "template"};

constexpr std::size_t countedIndex(std::string_view name) {
  for (std::size_t i = 0; i < kCountedNames.size(); ++i) {
    if (kCountedNames[i] == name) return i;
  }
  return kCountedNames.size();
}

// Phrasing elements that the tree builder opens with no rule of their own: it appends them to the
// current element and looks at nothing else, so it nests them to any depth in linear time.
constexpr std::string_view kPlainPhrasingNames[] = {"span", "abbr", "bdi",   "bdo",  "cite", "data",
                                                    "dfn",  "kbd",  "label", "mark", "q",    "samp",
                                                    "time", "var",  "ins",   "del",  "sub",  "sup"};

// Blocks whose start tag only closes an open P before the element opens, that bound no scope and
// that the parser's other rules do not name, apart from their being special.
constexpr std::string_view kRenamableNames[] = {
    "div",        "section", "article", "aside",  "nav",      "header",     "footer", "main",   "address",
    "blockquote", "center",  "details", "dialog", "fieldset", "figcaption", "figure", "hgroup", "summary"};

// Tag names are short: a plain byte hash costs a fraction of the library's general one, which
// every tag of a page pays for.
struct TagNameHash {
  std::size_t operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
  }
};

using KindTable = std::unordered_map<std::string_view, unsigned, TagNameHash>;

// The names with rules of their own, with what the tree builder makes of each; the keys are of
// static storage.
const KindTable& kindTable() {
  static const KindTable kinds = [] {
    std::unordered_map<std::string_view, unsigned, TagNameHash> table;
    auto add = [&table](unsigned kind, const auto& names) {
      for (std::string_view each : names) table[each] |= kind;
    };
    add(kVoid | kSpecial, kVoidNames);
    add(kClosesParagraph | kSpecial, kClosesParagraphNames);
    add(kSpecial, kOtherSpecialNames);
    add(kHeading, kHeadingNames);
    add(kFormatting, kFormattingNames);
    add(kScopeBoundary, kScopeBoundaryNames);
    add(kRawText, kRawTextNames);
    add(kLeavesForeign, kLeavesForeignNames);
    add(kNotOpened, std::initializer_list<std::string_view>{"html", "head", "body", "frameset"});
    add(kRuled, std::initializer_list<std::string_view>{
                    "li",    "dd",     "dt",       "option", "optgroup", "rb",      "rp",
                    "rt",    "rtc",    "a",        "nobr",   "button",   "form",    "select",
                    "input", "keygen", "textarea", "svg",    "math",     "caption", "colgroup",
                    "tbody", "thead",  "tfoot",    "tr",     "td",       "th",      "table"});
    add(kRuled, kClosesParagraphNames);
    add(kCounted, kCountedNames);
    add(kPlainPhrasing, kPlainPhrasingNames);
    add(kRenamable, kRenamableNames);
    return table;
  }();
  return kinds;
}

// What the tree builder makes of an element of this (lower-case) name; 0 for an ordinary one.
unsigned kindOf(std::string_view name) {
  const KindTable& kinds = kindTable();
  const auto found = kinds.find(name);
  return found == kinds.end() ? 0 : found->second;
}

bool leavesForeignContent(std::string_view name) { return (kindOf(name) & kLeavesForeign) != 0; }

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isTagSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// What a renamed block is called on its way through the parser.
constexpr std::string_view kRenamedBlock = kRenamedTagName;

class Limiter {
 public:
  Limiter(std::string_view html, std::size_t maxOpen, std::vector<RenamedTag>* renamed)
      : in_(html), maxOpen_(std::max<std::size_t>(maxOpen, 1)), renamed_(renamed) {}

  std::optional<std::string> run() {
    // Room for as many open elements as the page has start tags at the most, reserved but not
    // touched until used, so a deep page's stack never moves as it grows.
    stack_.reserve(in_.size() / 3 + 1);
    std::size_t at = 0;
    while (at < in_.size()) {
      const std::size_t lt = in_.find('<', at);
      if (lt == std::string_view::npos || lt + 1 >= in_.size()) break;
      at = readMarkup(lt);
    }
    if (!changed_) return std::nullopt;
    out_.append(in_.substr(copied_));
    return std::move(out_);
  }

 private:
  // An open element. A deep page opens an element a few bytes, so the entry is small and names
  // no memory of its own: its name is kept by the limiter (storedName).
  struct Open {
    Open(std::string_view n, bool inForeign, unsigned k) : name(n), kind(k), foreign(inForeign) {}
    std::string_view name;
    unsigned kind;
    bool foreign;          // inside SVG or MathML
    bool renamed = false;  // reaches the parser as kRenamedBlock
    std::string_view parserName() const { return renamed ? kRenamedBlock : name; }
    bool special() const { return (kind & kSpecial) != 0; }
    bool boundary() const { return (kind & kScopeBoundary) != 0; }
  };

  // Reads the markup that starts at `lt`; returns where reading goes on.
  std::size_t readMarkup(std::size_t lt) {
    const std::string_view rest = in_.substr(lt);
    if (rest.starts_with("<!--")) {
      const std::size_t end = in_.find("-->", lt + 4);
      return end == std::string_view::npos ? in_.size() : end + 3;
    }
    if (rest[1] == '!' || rest[1] == '?') {
      const std::size_t end = in_.find('>', lt + 2);
      return end == std::string_view::npos ? in_.size() : end + 1;
    }
    const bool isEnd = rest[1] == '/';
    const std::size_t nameStart = lt + (isEnd ? 2 : 1);
    if (nameStart >= in_.size() || !isAsciiAlpha(in_[nameStart])) return lt + 1;
    std::size_t nameEnd = nameStart;
    std::string name;
    while (nameEnd < in_.size() && !isTagSpace(in_[nameEnd]) && in_[nameEnd] != '/' && in_[nameEnd] != '>') {
      name += lower(in_[nameEnd++]);
    }
    bool selfClosing = false;
    const std::size_t end = tagEnd(nameEnd, selfClosing);
    if (end == kNone) return in_.size();  // a tag cut off by the end of the page makes nothing
    const unsigned kind = kindOf(name);
    if (!isEnd && nestsFreely(name, kind)) {
      if (stack_.size() >= maxOpen_) {
        openBeyondLimit(name, kind, lt);
      } else {
        stack_.emplace_back(storedName(name), false, kind);
      }
      return end;
    }
    // Anything else may make the parser search its stack: the elements open beyond the limit
    // are closed first.
    if (stack_.size() > maxOpen_) closeBeyondLimit(lt);
    if (isEnd) {
      endTag(name, kind, lt, nameEnd, end);
      return end;
    }
    startTag(name, kind, lt, selfClosing);
    if (!stack_.empty() && stack_.back().foreign) return end;
    if (name == "plaintext") return in_.size();
    return (kind & kRawText) != 0 ? rawTextEnd(name, end) : end;
  }

  // The position after the ">" that ends a tag whose attributes start at `at`, or kNone.
  std::size_t tagEnd(std::size_t at, bool& selfClosing) const {
    while (at < in_.size()) {
      const char c = in_[at];
      if (c == '>') {
        selfClosing = in_[at - 1] == '/';
        return at + 1;
      }
      ++at;
      if (c != '=') continue;
      while (at < in_.size() && isTagSpace(in_[at])) ++at;
      if (at < in_.size() && (in_[at] == '"' || in_[at] == '\'')) {
        const std::size_t close = in_.find(in_[at], at + 1);
        if (close == std::string_view::npos) return kNone;
        at = close + 1;
      }
    }
    return kNone;
  }

  // Where the end tag of the raw text element `name` starts (its content is not markup).
  std::size_t rawTextEnd(const std::string& name, std::size_t at) const {
    for (;;) {
      at = in_.find("</", at);
      if (at == std::string_view::npos) return in_.size();
      const std::size_t after = at + 2 + name.size();
      if (after <= in_.size()) {
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = lower(in_[at + 2 + i]) == name[i];
        if (same &&
            (after == in_.size() || isTagSpace(in_[after]) || in_[after] == '/' || in_[after] == '>')) {
          return at;
        }
      }
      at += 2;
    }
  }

  // A run of plain phrasing elements in a plain body costs the parser nothing a level, so they
  // are left to nest beyond the limit: the tree below caps their depth as it copies them (each
  // lands beside the one at the cap, as when the parser closes it), and the page reaches the
  // parser unchanged. `kind` is kindOf(name).
  bool nestsFreely(const std::string& name, unsigned kind) const {
    if ((kind & ~unsigned{kLeavesForeign | kPlainPhrasing}) != 0 || inForeignContent()) return false;
    if ((kind & kPlainPhrasing) == 0 && name.find('-') == std::string::npos) return false;  // '-': custom
    static constexpr std::array<std::size_t, 5> kContexts = {countedIndex("table"), countedIndex("select"),
                                                             countedIndex("template"), countedIndex("svg"),
                                                             countedIndex("math")};
    return std::all_of(kContexts.begin(), kContexts.end(), [this](std::size_t i) { return counts_[i] == 0; });
  }

  void closeBeyondLimit(std::size_t lt) {
    std::string tags;
    while (stack_.size() > maxOpen_) {
      tags += "</";
      tags += stack_.back().parserName();
      tags += '>';
      popTo(stack_.size() - 1);
    }
    insert(lt, tags);
  }

  // `kind` is kindOf(name).
  void startTag(const std::string& name, unsigned kind, std::size_t lt, bool selfClosing) {
    if ((kind & (kVoid | kNotOpened)) != 0) return;
    const bool foreign = inForeignContent();
    if (!foreign && (kind & kRuled) == 0 && !isOpen("select")) {  // the usual case: no rule applies
      push(name, false, lt, kind);
      return;
    }
    if (foreign && leavesForeignContent(name)) {
      while (!stack_.empty() && stack_.back().foreign) stack_.pop_back();
    } else if (foreign || name == "svg" || name == "math") {
      if (!selfClosing) push(name, true, lt);
      return;
    }
    if (const std::size_t select = find("select"); select != kNone) {
      if (name == "option" || name == "optgroup") {
        popIfTop("option");
        if (name == "optgroup") popIfTop("optgroup");
        push(name, false, lt);
        return;
      }
      if (!isOneOf(name, {"select", "input", "keygen", "textarea"})) return;  // ignored in a select
      popTo(select);
      if (name == "select") return;
    }
    if ((kind & kClosesParagraph) != 0) {
      if (const std::size_t p = findInScope("p", true); p != kNone) popTo(p);
    }
    if ((kind & kRenamable) != 0) {  // none of the rules below names these
      push(name, false, lt, kind);
      return;
    }
    if ((kind & kHeading) != 0 && !stack_.empty() && (stack_.back().kind & kHeading) != 0)
      popTo(stack_.size() - 1);
    if (name == "li" || name == "dd" || name == "dt") closeListItem(name);
    if (name == "option" || name == "optgroup") popIfTop("option");
    if (isOneOf(name, {"rb", "rp", "rt", "rtc"})) {
      for (std::string_view top : {"rb", "rp", "rt", "rtc"}) popIfTop(top);
    }
    if (name == "a" || name == "nobr" || name == "button" || name == "form") {
      // A second one while one is open closes the first (a FORM is ignored instead).
      if (const std::size_t open = findInScope(name, false); open != kNone) {
        if (name == "form") return;
        if (name == "button") {
          popTo(open);
        } else {
          closeFormatting(open);
        }
      }
    }
    if (isOneOf(name, {"caption", "colgroup", "tbody", "thead", "tfoot", "tr", "td", "th", "table"})) {
      if (!openTablePart(name)) return;
    }
    push(name, false, lt);
  }

  // The end tag runs from `lt` to `end`, its name up to `nameEnd`.
  void endTag(const std::string& name, unsigned kind, std::size_t lt, std::size_t nameEnd, std::size_t end) {
    if (isOneOf(name, {"html", "head", "body", "br", "p"}) && find(name) == kNone) return;
    std::size_t match = kNone;
    const bool ordinary = (kind & (kSpecial | kFormatting)) == 0;
    const bool heading = (kind & kHeading) != 0;  // the end tag of any heading closes the nearest
    for (std::size_t i = stack_.size(); i-- > 0;) {
      const Open& open = stack_[i];
      if (open.name == name || (heading && (open.kind & kHeading) != 0)) {
        match = i;
        break;
      }
      if (open.foreign) continue;
      // A special element stops the search for an ordinary end tag; a scope boundary stops any.
      if (open.boundary() || (ordinary && open.special())) {
        // The parser does not take a renamed block for special: it would search on below it.
        if (open.renamed) replace(lt, end, "");
        break;
      }
    }
    if (match == kNone) return;
    if (stack_[match].renamed) replace(lt, nameEnd, "</" + std::string(kRenamedBlock));
    if ((kind & kFormatting) != 0 && !stack_[match].foreign) {
      closeFormatting(match);
    } else {
      popTo(match);
    }
  }

  // The parser closes a formatting element that a block was opened in by taking it out of the
  // stack alone: the block stays open.
  void closeFormatting(std::size_t index) {
    const bool blockAbove = std::any_of(stack_.begin() + static_cast<std::ptrdiff_t>(index) + 1, stack_.end(),
                                        [](const Open& open) { return open.special(); });
    if (!blockAbove) {
      popTo(index);
      return;
    }
    countOpen(stack_[index], -1);
    stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  void closeListItem(const std::string& name) {
    for (std::size_t i = stack_.size(); i-- > 0;) {
      const std::string_view open = stack_[i].name;
      if (open == name || (name != "li" && (open == "dd" || open == "dt"))) {
        popTo(i);
        return;
      }
      if (stack_[i].special() && !isOneOf(open, {"address", "div", "p"})) return;
    }
  }

  // Closes what a table part closes and opens the parts it implies; false when the tag is ignored
  // (a table part outside any table).
  bool openTablePart(const std::string& name) {
    std::size_t context = kNone;
    for (std::size_t i = stack_.size(); i-- > 0 && context == kNone;) {
      if (isOneOf(stack_[i].name, {"table", "tbody", "thead", "tfoot", "tr", "td", "th", "caption"}))
        context = i;
    }
    if (context == kNone) return name == "table";
    const std::string_view open = stack_[context].name;
    const bool inCell = open == "td" || open == "th" || open == "caption";
    const std::size_t table = find("table");
    if (name == "table") {
      if (!inCell && table != kNone) popTo(table);  // a table inside a table closes the outer one
      return true;
    }
    if (inCell) {  // any table part ends the cell or caption first
      popTo(context);
      return openTablePart(name);
    }
    if (name == "td" || name == "th") {
      popTo(context + 1);
      if (open == "table") push("tbody", false, kNone);
      if (open != "tr") push("tr", false, kNone);
    } else if (name == "tr") {
      popTo(open == "tr" ? context : context + 1);
      if (open == "table") push("tbody", false, kNone);
    } else if (table != kNone) {
      popTo(table + 1);
    }
    return true;
  }

  // Opens an element; `lt` is where its start tag is (kNone for one the parser implies). At the
  // limit, the parser is first told to close the elements it has open beyond it.
  void push(std::string_view name, bool foreign, std::size_t lt) { push(name, foreign, lt, kindOf(name)); }

  void push(std::string_view name, bool foreign, std::size_t lt, unsigned kind) {
    if (foreign || (kind & kFormatting) != 0 || ((kind & kRuled) != 0 && !modelledExactly(name, kind))) {
      unsure_ = true;
    }
    bool rename = false;
    if (stack_.size() >= maxOpen_ && lt != kNone) {
      std::string tags;
      bool closesOnlyRenamed = true;
      while (stack_.size() >= maxOpen_) {
        closesOnlyRenamed = closesOnlyRenamed && stack_.back().renamed;
        tags += "</";
        tags += stack_.back().parserName();
        tags += '>';
        popTo(stack_.size() - 1);
      }
      const std::string_view renamedName = renamable(name, foreign);
      rename = !renamedName.empty();
      // The start tag of a renamed block closes the renamed block that is the parser's current
      // element by itself: a run of them at the limit reaches the parser without end tags.
      if (rename && closesOnlyRenamed) tags.clear();
      insert(lt, tags);
      if (rename) writeRenamed(lt, name, renamedName, closesOnlyRenamed);
    }
    stack_.emplace_back(storedName(name), foreign, kind);
    stack_.back().renamed = rename;
    countOpen(stack_.back(), 1);
  }

  // Writes the start tag at `lt` as kRenamedBlock, lists it in renamed_ as `renamedName`, and
  // notes whether it is bare. `closedRenamed`: its start tag closes the renamed element the
  // parser has current, and nothing else.
  void writeRenamed(std::size_t lt, std::string_view name, std::string_view renamedName, bool closedRenamed) {
    insert(lt, {});
    // The renamed element just closed holds nothing when it was a bare start tag right before
    // this one: what the parser would make of it is an empty element beside this one, which the
    // copy of the tree makes without the parser.
    const std::size_t renamedTag = kRenamedBlock.size() + 2;  // "<option>"
    if (closedRenamed && lt == bareRenamedEnd_ && !renamed_->empty() &&
        renamed_->back().offset + renamedTag == out_.size()) {
      out_.resize(out_.size() - renamedTag);
      RenamedTag& closed = renamed_->back();
      closed.empty = 1;
      // A run of empty elements of one name is one entry.
      if (renamed_->size() >= 2) {
        RenamedTag& before = (*renamed_)[renamed_->size() - 2];
        if (before.empty != 0 && before.offset == closed.offset && before.name == closed.name) {
          ++before.empty;
          renamed_->pop_back();
        }
      }
    }
    renamed_->push_back({out_.size(), renamedName});
    replace(lt + 1, lt + 1 + name.size(), kRenamedBlock);
    const std::size_t nameEnd = lt + 1 + name.size();
    bareRenamedEnd_ = nameEnd < in_.size() && in_[nameEnd] == '>' ? nameEnd + 1 : kNone;
  }

  // A plain phrasing element that opens beyond the limit: the copy of the tree puts it beside
  // the element at the limit, holding what comes up to the next tag (any tag but another such
  // element closes all beyond the limit first). Where the model is sure of the parser's state,
  // it reaches the parser as kRenamedBlock, whose start tag closes the one before it, so the
  // parser's stack stays at the limit instead of growing a level a tag; nothing else differs,
  // as the parser gives an OPTION in body content no rule but that one. Not below a renamed
  // block at the limit, which it would close.
  void openBeyondLimit(std::string_view name, unsigned kind, std::size_t lt) {
    const Open& top = stack_.back();
    const bool closesTop = top.renamed && stack_.size() > maxOpen_;
    const std::string_view renamedName = renamableInline(name, kind);
    if (renamedName.empty() || (top.renamed && !closesTop)) {
      stack_.emplace_back(storedName(name), false, kind);
      return;
    }
    if (closesTop) stack_.pop_back();
    writeRenamed(lt, name, renamedName, closesTop);
    stack_.emplace_back(renamedName, false, kind);
    stack_.back().renamed = true;
  }

  // The name of a plain phrasing element that may be renamed beyond the limit, from
  // kPlainPhrasingNames; empty when it may not be. nestsFreely(name) holds.
  std::string_view renamableInline(std::string_view name, unsigned kind) const {
    if (renamed_ == nullptr || unsure_ || (kind & kPlainPhrasing) == 0) return {};
    const auto* found = std::find(std::begin(kPlainPhrasingNames), std::end(kPlainPhrasingNames), name);
    return found == std::end(kPlainPhrasingNames) ? std::string_view() : *found;
  }

  // A block that opens at the limit holds no block (the next one closes it first), so all the
  // parser does for it is look for an open P through its whole stack of open elements, which at
  // the limit is long. Where no P is open, that search finds nothing: the block may reach the
  // parser as an OPTION, whose start tag looks at the current element alone (and closes it when
  // it is an OPTION, so the renamed block before needs no end tag), and the tree gets its own
  // name back. Outside a select, an open OPTION changes nothing else the parser does: the
  // elements that close it by their rules are closed by the limit anyway. Only in plain body
  // content, and only while the model is sure of the parser's state (no formatting element,
  // which the parser would reopen before the element; no select, table, form and the like).
  // Elements whose rules the model follows as the parser does. After any other element with
  // rules of its own (a formatting element, a heading, a list item, a select, a table, ...) the
  // model may be wrong about the page, and a renamed block could then make the tree differ.
  static bool modelledExactly(std::string_view name, unsigned kind) {
    return (kind & kRenamable) != 0 || name == "p";
  }

  // The name of a block that may be renamed, from kRenamableNames; empty when it may not be.
  std::string_view renamable(std::string_view name, bool foreign) const {
    if (renamed_ == nullptr || foreign || unsure_ || inForeignContent()) return {};
    const auto* found = std::find(std::begin(kRenamableNames), std::end(kRenamableNames), name);
    if (found == std::end(kRenamableNames)) return {};
    static constexpr std::array<std::size_t, 6> kContexts = {countedIndex("p"),      countedIndex("table"),
                                                             countedIndex("select"), countedIndex("template"),
                                                             countedIndex("svg"),    countedIndex("math")};
    const bool plain =
        std::all_of(kContexts.begin(), kContexts.end(), [this](std::size_t i) { return counts_[i] == 0; });
    return plain ? *found : std::string_view();
  }

  void popTo(std::size_t index) {
    while (stack_.size() > index) {
      countOpen(stack_.back(), -1);
      stack_.pop_back();
    }
  }

  void popIfTop(std::string_view name) {
    if (!stack_.empty() && stack_.back().name == name) popTo(stack_.size() - 1);
  }

  // Counts the open elements of the names that start tags look for, so a deep stack is searched
  // only when one is there.
  void countOpen(const Open& open, int change) {
    if ((open.kind & kCounted) == 0) return;
    for (std::size_t i = 0; i < kCountedNames.size(); ++i) {
      if (kCountedNames[i] == open.name) counts_[i] += change;
    }
  }

  bool isOpen(std::string_view name) const {
    for (std::size_t i = 0; i < kCountedNames.size(); ++i) {
      if (kCountedNames[i] == name) return counts_[i] > 0;
    }
    return true;
  }

  std::size_t find(std::string_view name) const {
    if (!isOpen(name)) return kNone;
    for (std::size_t i = stack_.size(); i-- > 0;) {
      if (stack_[i].name == name) return i;
    }
    return kNone;
  }

  std::size_t findInScope(std::string_view name, bool buttonScope) const {
    if (!isOpen(name)) return kNone;
    for (std::size_t i = stack_.size(); i-- > 0;) {
      if (stack_[i].name == name) return i;
      if (stack_[i].boundary() || (buttonScope && stack_[i].name == "button")) return kNone;
    }
    return kNone;
  }

  bool inForeignContent() const { return !stack_.empty() && stack_.back().foreign; }

  // `name` in storage that lives as long as the limiter: the static one of a name with rules, else
  // one copy for each other name the page uses.
  std::string_view storedName(std::string_view name) {
    const KindTable& kinds = kindTable();
    if (const auto known = kinds.find(name); known != kinds.end()) return known->first;
    return *otherNames_.emplace(name).first;
  }

  void insert(std::size_t at, std::string_view text) { replace(at, at, text); }

  void replace(std::size_t from, std::size_t to, std::string_view text) {
    // A page that needs a change usually needs many: its copy is made once, with room to grow.
    if (!changed_) out_.reserve(in_.size() + in_.size() / 2);
    out_.append(in_.substr(copied_, from - copied_));
    out_ += text;
    copied_ = to;
    changed_ = true;
  }

  std::string_view in_;
  std::size_t maxOpen_;
  std::vector<Open> stack_;  // the elements the parser has open below BODY, outermost first
  std::unordered_set<std::string> otherNames_;      // the names of stack_ that kindTable() lacks
  std::array<int, kCountedNames.size()> counts_{};  // open elements of each of kCountedNames
  std::string out_;                                 // the limited page up to copied_
  std::size_t copied_ = 0;
  bool changed_ = false;
  std::vector<RenamedTag>* renamed_;    // null: no renaming
  bool unsure_ = false;                 // an element was opened whose rules the model may miss
  std::size_t bareRenamedEnd_ = kNone;  // the end of the last renamed block's tag, when bare
};

}  // namespace

std::optional<std::string> limitNesting(std::string_view html, std::size_t maxOpen,
                                        std::vector<RenamedTag>* renamed) {
  if (renamed != nullptr) renamed->clear();
  return Limiter(html, maxOpen, renamed).run();
}

}  // namespace platform::html
