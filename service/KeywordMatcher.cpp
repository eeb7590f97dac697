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

bool KeywordMatcher::matches(std::string_view name, std::string_view description,
                             std::string_view review) const {
  // The buffers are the last call's: tokens are short strings, so a walk over many products
  // allocates almost nothing.
  fieldTokens_.resize(3);
  std::size_t used = 0;
  for (const auto& [bit, text] : {std::pair{kSearchName, name}, std::pair{kSearchDescription, description},
                                  std::pair{kSearchReview, review}}) {
    if (fields_ & bit) tokenizer_->tokens(text, false, fieldTokens_[used++]);
  }
  const std::span<const Phrase> fields(fieldTokens_.data(), used);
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
