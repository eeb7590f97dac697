#pragma once

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vdrasvc {

// The full-text index's tokenizer ("unicode61 remove_diacritics 2", as products_fts declares
// it), on one connection. Owned by a ServiceStore; used on its thread only.
class IndexTokenizer {
 public:
  // Throws DbError when the connection has no FTS5 tokenizer of that name.
  explicit IndexTokenizer(sqlite3* db);
  ~IndexTokenizer();
  IndexTokenizer(const IndexTokenizer&) = delete;
  IndexTokenizer& operator=(const IndexTokenizer&) = delete;

  // The tokens of `text` as the index stores them (`query`: as a MATCH phrase reads them).
  std::vector<std::string> tokens(std::string_view text, bool query) const;
  // The same into `out` (emptied first), reusing its storage.
  void tokens(std::string_view text, bool query, std::vector<std::string>& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether one product fits a keyword search, decided from its texts with the index's own
// tokenizer, to the same answer as the MATCH expressions of buildKeywordQuery(): every
// required phrase, at least one of the optional ones, none of the excluded ones, each looked
// for in the searched fields. It lets a search walk the products in the order asked for and
// stop after one page, instead of sorting every match.
class KeywordMatcher {
 public:
  // None when a term has no token (the index's own reading of such a term is left to it).
  static std::optional<KeywordMatcher> make(const IndexTokenizer& tokenizer,
                                            const std::vector<std::string>& terms, int searchFlag);

  bool matches(std::string_view name, std::string_view description, std::string_view review) const;

  // The token when the search is exactly one one-token term, required or optional, over all
  // three fields: the index's vocabulary then counts its matches.
  std::optional<std::string> singleToken() const;

 private:
  using Phrase = std::vector<std::string>;
  // False when the searched fields cannot match, from their bytes alone; true when they may.
  bool mayMatch(std::span<const std::string_view> fields) const;

  const IndexTokenizer* tokenizer_ = nullptr;
  int fields_ = 0;  // SearchIn bits
  std::vector<Phrase> required_;
  std::vector<Phrase> optional_;
  std::vector<Phrase> excluded_;
  mutable std::vector<Phrase> fieldTokens_;  // matches()' buffers, one per searched field
};

}  // namespace vdrasvc
