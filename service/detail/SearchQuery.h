#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Turning the fields of a search request into pieces of a query. Nothing here ever puts a
// request field into SQL text: keywords become an FTS5 expression that is bound as a parameter,
// with every user term quoted as an FTS5 string; the sort order is chosen from a fixed table.
namespace vdrasvc {

// Where keywords are looked for: a sum of these bits (the request's searchFlag).
enum SearchIn : int { kSearchName = 1, kSearchDescription = 2, kSearchReview = 4, kSearchAll = 7 };

// One keyword or website term as the client sends it: a sign ('+', '-' or none, 0) and the
// text without sign and surrounding double quotes.
struct SearchTerm {
  char sign = 0;
  std::string text;
};
std::vector<SearchTerm> parseSearchTerms(const std::vector<std::string>& terms);

// The FTS5 side of a keyword list as the client sends it: "+word" (required), "-word"
// (excluded), "word" (at least one of the unsigned words), a double-quoted phrase after the
// sign, and "*" (anything). `match` selects the rows that fit the required and optional terms,
// `exclude` the rows that any excluded term hits; an empty expression means no condition.
struct KeywordQuery {
  std::string match;
  std::string exclude;
};
KeywordQuery buildKeywordQuery(const std::vector<std::string>& terms, int searchFlag);

// `text` as one FTS5 string: in double quotes, inner double quotes doubled. FTS5 reads such a
// string as a phrase of the tokens in it and never as syntax.
std::string quoteFtsString(std::string_view text);

// The ORDER BY clause for the request's orderBy: one of the five sortable columns
// ("prod_name", "prod_price", "cust_guid", "prod_url", "date_inserted"), optionally followed by
// ASC or DESC (any letter case). Anything else gives the default order, newest first. The
// clause names the columns of the search query (p: products, c: customers).
std::string orderByClause(std::string_view orderBy);

// The earliest creation time (seconds since the epoch) that a time-range word lets through:
// TODAY from the start of the local day, YESTERDAY from the start of the day before, WEEK,
// MONTH and YEAR the last 7, 30 and 365 days. ALL, empty or any other word: no limit.
std::optional<std::int64_t> timeRangeStart(std::string_view range, std::int64_t now);

// A LIKE pattern that matches `text` anywhere, with %, _ and the escape character itself
// escaped (the query uses ESCAPE '\').
std::string containsPattern(std::string_view text);

// One website term: excluded when it carried a "-" sign; the text without sign and quotes.
struct WebsiteTerm {
  bool excluded = false;
  std::string text;
};
std::vector<WebsiteTerm> parseWebsiteTerms(const std::vector<std::string>& terms);

// The most frequent words (letters and digits, at least two characters, lower-cased ASCII)
// of `texts`, at most `limit`, by count and then alphabetically.
std::vector<std::pair<std::string, int>> countWords(const std::vector<std::string>& texts, std::size_t limit);

}  // namespace vdrasvc
