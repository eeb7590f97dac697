#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::html {

// Bounds how deep a page can make the parser nest its elements. The parser checks its whole
// stack of open elements for most start tags, so a page of tens of thousands of nested blocks
// costs it time in the square of its size; a browser caps the nesting instead, and so do we.
//
// Reads the tags much as the parser's tree builder does (implied end tags of P, LI, table parts
// and the like, raw text, end tags that a special element stops) and keeps a model of the
// elements open. An element that would open with `maxOpen` elements already open below BODY
// gets, right before its start tag, end tags for the deep element the parser has open, so deep
// elements land side by side at the limit; end tags of elements closed that way are dropped.
// Runs of plain phrasing elements (SPAN, custom elements, ...) in plain body content are the
// exception: the parser nests them at a constant cost a level, so they pass unchanged, and the
// copy of the tree caps them the same way; what follows such a run and would make the parser
// search its stack gets the end tags of the run beyond the limit first.
// Where the model is wrong about a page, only the parse time suffers: the tree builder below
// still caps the depth of what it keeps.
//
// With `renamed`, a block that opens at the limit while no P is open and nothing but plain body
// content is around reaches the parser as an OPTION (kRenamedTagName), which spares the parser
// a search of its whole stack per block: the parser opens an OPTION without searching, and its
// start tag closes an OPTION that is the current element, so a run of such blocks needs no end
// tags. `renamed` lists those tags, in page order, for the copy of the tree to give them their
// names back. A renamed block written as a bare start tag and followed at once by the next one
// holds nothing: it does not reach the parser at all, and `renamed` counts it among the `empty`
// blocks of its name, for the copy of the tree to make them right before the next tag.
// Plain phrasing elements beyond the limit are renamed the same way where the model is sure of
// the parser's state: each closes the one before it, so the parser's stack stays at the limit
// (the copy of the tree puts them side by side there in any case).
//
// Returns the page so limited, or nothing when it needs no change (the usual case).
inline constexpr std::string_view kRenamedTagName = "option";
struct RenamedTag {
  std::size_t offset;     // of its "<" in the limited page
  std::string_view name;  // lower case; static storage
  // Not 0: the entry stands for that many empty elements of `name`, left out of the page, that
  // go right before the tag at `offset` (entries of the same offset in order, its own last).
  std::size_t empty = 0;
};
std::optional<std::string> limitNesting(std::string_view html, std::size_t maxOpen,
                                        std::vector<RenamedTag>* renamed = nullptr);

}  // namespace platform::html
