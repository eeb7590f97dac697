#include "detail/SearchQuery.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>

namespace vdrasvc {
namespace {

SearchTerm parseTerm(std::string_view term) {
  SearchTerm parsed;
  if (!term.empty() && (term.front() == '+' || term.front() == '-')) {
    parsed.sign = term.front();
    term.remove_prefix(1);
  }
  if (term.size() >= 2 && term.front() == '"' && term.back() == '"') {
    term = term.substr(1, term.size() - 2);
  }
  parsed.text = std::string(term);
  return parsed;
}

// "{name description} : (...)": the FTS5 column filter for the searchFlag bits.
std::string columnFilter(int searchFlag) {
  if (searchFlag <= 0 || searchFlag > kSearchAll) searchFlag = kSearchAll;
  std::string columns;
  if (searchFlag & kSearchName) columns += "name ";
  if (searchFlag & kSearchDescription) columns += "description ";
  if (searchFlag & kSearchReview) columns += "review ";
  columns.pop_back();
  return "{" + columns + "} : ";
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::int64_t startOfLocalDay(std::int64_t when, int daysBack) {
  std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_mday -= daysBack;
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace

std::vector<SearchTerm> parseSearchTerms(const std::vector<std::string>& terms) {
  std::vector<SearchTerm> parsed;
  parsed.reserve(terms.size());
  for (const std::string& term : terms) parsed.push_back(parseTerm(term));
  return parsed;
}

std::string quoteFtsString(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
  return out;
}

KeywordQuery buildKeywordQuery(const std::vector<std::string>& terms, int searchFlag) {
  std::vector<std::string> required;
  std::vector<std::string> optional;
  std::vector<std::string> excluded;
  for (const SearchTerm& term : parseSearchTerms(terms)) {
    if (term.text.empty() || term.text == "*") continue;  // matches anything
    const std::string quoted = quoteFtsString(term.text);
    if (term.sign == '+') {
      required.push_back(quoted);
    } else if (term.sign == '-') {
      excluded.push_back(quoted);
    } else {
      optional.push_back(quoted);
    }
  }
  KeywordQuery query;
  const std::string filter = columnFilter(searchFlag);
  std::vector<std::string> all = required;
  if (!optional.empty()) all.push_back("(" + joined(optional, " OR ") + ")");
  if (!all.empty()) query.match = filter + "(" + joined(all, " AND ") + ")";
  if (!excluded.empty()) query.exclude = filter + "(" + joined(excluded, " OR ") + ")";
  return query;
}

std::string orderByClause(std::string_view orderBy) {
  static const std::pair<std::string_view, std::string_view> kColumns[] = {
      {"prod_name", "p.name COLLATE NOCASE"},  {"prod_price", "p.price_value IS NULL, p.price_value"},
      {"cust_guid", "c.login COLLATE NOCASE"}, {"prod_url", "p.url"},
      {"date_inserted", "p.created_at"},
  };
  const std::string fallback = "p.created_at DESC, p.id DESC";

  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < orderBy.size()) {
    const std::size_t end = std::min(orderBy.find(' ', start), orderBy.size());
    if (end > start) words.push_back(orderBy.substr(start, end - start));
    start = end + 1;
  }
  if (words.empty() || words.size() > 2) return fallback;
  std::string direction = "ASC";
  if (words.size() == 2) {
    if (equalsNoCase(words[1], "DESC")) {
      direction = "DESC";
    } else if (!equalsNoCase(words[1], "ASC")) {
      return fallback;
    }
  }
  for (const auto& [name, expression] : kColumns) {
    if (words[0] != name) continue;
    std::string clause(expression);
    clause += " " + direction + ", p.id " + direction;
    return clause;
  }
  return fallback;
}

std::optional<std::int64_t> timeRangeStart(std::string_view range, std::int64_t now) {
  constexpr std::int64_t kDay = 24 * 60 * 60;
  if (equalsNoCase(range, "TODAY")) return startOfLocalDay(now, 0);
  if (equalsNoCase(range, "YESTERDAY")) return startOfLocalDay(now, 1);
  if (equalsNoCase(range, "WEEK")) return now - 7 * kDay;
  if (equalsNoCase(range, "MONTH")) return now - 30 * kDay;
  if (equalsNoCase(range, "YEAR")) return now - 365 * kDay;
  return std::nullopt;
}

std::string containsPattern(std::string_view text) {
  std::string pattern = "%";
  for (char ch : text) {
    if (ch == '%' || ch == '_' || ch == '\\') pattern += '\\';
    pattern += ch;
  }
  pattern += '%';
  return pattern;
}

std::vector<WebsiteTerm> parseWebsiteTerms(const std::vector<std::string>& terms) {
  std::vector<WebsiteTerm> parsed;
  for (const SearchTerm& term : parseSearchTerms(terms)) {
    if (term.text.empty()) continue;
    parsed.push_back({term.sign == '-', term.text});
  }
  return parsed;
}

std::vector<std::pair<std::string, int>> countWords(const std::vector<std::string>& texts,
                                                    std::size_t limit) {
  std::map<std::string, int> counts;
  for (const std::string& text : texts) {
    std::string word;
    auto flush = [&] {
      const bool allDigits =
          std::all_of(word.begin(), word.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
      if (word.size() >= 2 && !allDigits) ++counts[word];
      word.clear();
    };
    for (char ch : text) {
      const auto byte = static_cast<unsigned char>(ch);
      // Bytes of multi-byte UTF-8 characters count as letters, so accented words stay whole.
      if (std::isalnum(byte) || byte >= 0x80) {
        word.push_back(static_cast<char>(std::tolower(byte)));
      } else {
        flush();
      }
    }
    flush();
  }
  std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (sorted.size() > limit) sorted.resize(limit);
  return sorted;
}

}  // namespace vdrasvc
