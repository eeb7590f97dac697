#include "KeywordMatcher.h"

#include <algorithm>
#include <span>

#include "SearchQuery.h"
#include "SqliteDb.h"

namespace vdrasvc {

struct IndexTokenizer::Impl {
  fts5_tokenizer api{};
  Fts5Tokenizer* tokenizer = nullptr;
};

IndexTokenizer::IndexTokenizer(sqlite3* db) : impl_(std::make_unique<Impl>()) {
  fts5_api* fts = nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_pointer(statement, 1, &fts, "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  void* context = nullptr;
  if (fts == nullptr || fts->xFindTokenizer(fts, "unicode61", &context, &impl_->api) != SQLITE_OK) {
    throw DbError(SQLITE_ERROR, "the full-text tokenizer is missing");
  }
  // The arguments of products_fts's tokenize option.
  const char* arguments[] = {"remove_diacritics", "2"};
  if (impl_->api.xCreate(context, arguments, 2, &impl_->tokenizer) != SQLITE_OK) {
    throw DbError(SQLITE_ERROR, "cannot make the full-text tokenizer");
  }
}

IndexTokenizer::~IndexTokenizer() {
  if (impl_->tokenizer != nullptr) impl_->api.xDelete(impl_->tokenizer);
}

std::vector<std::string> IndexTokenizer::tokens(std::string_view text, bool query) const {
  std::vector<std::string> out;
  tokens(text, query, out);
  return out;
}

void IndexTokenizer::tokens(std::string_view text, bool query, std::vector<std::string>& out) const {
  out.clear();
  auto collect = [](void* sink, int, const char* token, int size, int, int) {
    static_cast<std::vector<std::string>*>(sink)->emplace_back(token, static_cast<std::size_t>(size));
    return SQLITE_OK;
  };
  impl_->api.xTokenize(impl_->tokenizer, &out, query ? FTS5_TOKENIZE_QUERY : FTS5_TOKENIZE_DOCUMENT,
                       text.data(), static_cast<int>(text.size()), collect);
}

std::optional<KeywordMatcher> KeywordMatcher::make(const IndexTokenizer& tokenizer,
                                                   const std::vector<std::string>& terms, int searchFlag) {
  KeywordMatcher matcher;
  matcher.tokenizer_ = &tokenizer;
  matcher.fields_ = searchFlag <= 0 || searchFlag > kSearchAll ? kSearchAll : searchFlag;
  for (const SearchTerm& term : parseSearchTerms(terms)) {
    if (term.text.empty() || term.text == "*") continue;  // matches anything
    Phrase phrase = tokenizer.tokens(term.text, true);
    if (phrase.empty()) return std::nullopt;
    (term.sign == '+'   ? matcher.required_
     : term.sign == '-' ? matcher.excluded_
                        : matcher.optional_)
        .push_back(std::move(phrase));
  }
  return matcher;
}

namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// Whether `token` (as the index stores it) is a piece of the ASCII `text` in any letter case.
bool containsFolded(std::string_view text, std::string_view token) {
  return std::search(text.begin(), text.end(), token.begin(), token.end(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         }) != text.end();
}

}  // namespace

bool KeywordMatcher::mayMatch(std::span<const std::string_view> fields) const {
  // In ASCII text the index's tokens are the runs of letters and digits, lower-cased: a token
  // is found only where it is a piece of the text. Other text may fold into any token.
  if (!std::all_of(fields.begin(), fields.end(), isAscii)) return true;
  auto mayHold = [&](const Phrase& phrase) {
    return std::any_of(fields.begin(), fields.end(),
                       [&](std::string_view field) { return containsFolded(field, phrase.front()); });
  };
  return std::all_of(required_.begin(), required_.end(), mayHold) &&
         (optional_.empty() || std::any_of(optional_.begin(), optional_.end(), mayHold));
}

bool KeywordMatcher::matches(std::string_view name, std::string_view description,
                             std::string_view review) const {
  std::string_view searched[3];
  std::size_t count = 0;
  if (fields_ & kSearchName) searched[count++] = name;
  if (fields_ & kSearchDescription) searched[count++] = description;
  if (fields_ & kSearchReview) searched[count++] = review;
  // Most products of a walk hold none of the words: a look at the bytes turns them away
  // before the tokenizer runs.
  if (!mayMatch(std::span<const std::string_view>(searched, count))) return false;

  // The buffers are the last call's: tokens are short strings, so a walk over many products
  // allocates almost nothing.
  fieldTokens_.resize(3);
  for (std::size_t i = 0; i < count; ++i) tokenizer_->tokens(searched[i], false, fieldTokens_[i]);
  const std::span<const Phrase> fields(fieldTokens_.data(), count);
  auto found = [&](const Phrase& phrase) {
    return std::any_of(fields.begin(), fields.end(), [&](const std::vector<std::string>& tokens) {
      return std::search(tokens.begin(), tokens.end(), phrase.begin(), phrase.end()) != tokens.end();
    });
  };
  return std::all_of(required_.begin(), required_.end(), found) &&
         (optional_.empty() || std::any_of(optional_.begin(), optional_.end(), found)) &&
         std::none_of(excluded_.begin(), excluded_.end(), found);
}

std::optional<std::string> KeywordMatcher::singleToken() const {
  if (fields_ != kSearchAll || !excluded_.empty()) return std::nullopt;
  if (required_.size() + optional_.size() != 1) return std::nullopt;
  const Phrase& phrase = required_.empty() ? optional_.front() : required_.front();
  if (phrase.size() != 1) return std::nullopt;
  return phrase.front();
}

}  // namespace vdrasvc
