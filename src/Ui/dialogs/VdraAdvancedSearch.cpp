#include "Ui/dialogs/VdraAdvancedSearch.h"

#include "Ui/document/CVindarauiDoc.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraWebAddress.h"
#include "Util/StringHelpers.h"
#include "platform/core/Trace.h"

namespace {

std::vector<std::string> piecesAtBlanks(const std::string& text) {
  std::vector<std::string> pieces;
  return util::splitString(text, " ", pieces);
}

std::string joinPrefixed(const std::vector<std::string>& pieces, const std::string& prefix) {
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i != 0) joined += ' ';
    joined += prefix + pieces[i];
  }
  return joined;
}

}  // namespace

std::string ComposeKeyword(const std::string& allWords, const std::string& exactPhrase,
                           const std::string& anyWords, const std::string& noneWords) {
  std::string all = allWords;
  std::string withoutEnd = allWords;
  util::trimRight(withoutEnd, " ");
  if (const auto pieces = piecesAtBlanks(withoutEnd); pieces.size() > 1) all = joinPrefixed(pieces, "+");

  const std::string exact = exactPhrase.empty() ? std::string() : "\"" + exactPhrase + "\"";
  const std::string none = noneWords.empty() ? std::string() : joinPrefixed(piecesAtBlanks(noneWords), "-");

  // "or" between the words means what " OR " says anyway; dropping the word leaves its place
  // empty, as the user typed it.
  std::string any;
  if (!anyWords.empty()) {
    for (const std::string& piece : piecesAtBlanks(anyWords)) {
      const std::string word = piece == "or" || piece == "OR" ? std::string() : piece;
      if (any.empty()) {
        any = word;
      } else {
        any += " OR " + word;
      }
    }
  }
  return util::trimWhiteSpace(all + " " + exact + " " + none + " " + any);
}

bool NeedsMoreSpecificKeyword(const std::string& keyword, const std::string& website, int userFilter,
                              std::size_t userCount) {
  if (keyword != "*") return false;
  if (!website.empty() && website.find(' ') == std::string::npos) return false;
  return userFilter == 0 || userFilter == 3 || (userFilter == 2 && (userCount == 0 || userCount > 5));
}

std::string TimeRangeOfIndex(int index) {
  static const char* const kRanges[] = {"", "TODAY", "YESTERDAY", "WEEK", "MONTH", "YEAR"};
  return index >= 0 && index < 6 ? kRanges[index] : "";
}

void ApplyAdvancedSearch(const VdraAdvancedSearchResults& results,
                         const std::map<std::string, VdraGroupEntry>& groups, VdraQuery& query) {
  query.keyword = results.keyword;
  query.url = results.website;
  query.urlFlag = results.fromWebsite ? 2 : 1;
  query.category = results.category;
  query.timeRange = results.timeRange;
  query.priceFrom = results.priceFrom;
  query.priceTo = results.priceTo;
  query.filter.clear();
  query.imageFlag = results.withImages ? 1 : 0;
  query.couponFlag = results.withCoupon ? 1 : 0;
  query.reviewFlag = 0;  // the reviews box is hidden: its value is not passed on
  query.searchFlag = results.searchAll ? 7
                                       : (results.searchItem ? 1 : 0) + (results.searchDescription ? 2 : 0) +
                                             (results.searchReview ? 4 : 0);
  if (results.userFilter < VdraAdvancedSearchResults::kFirstGroupFilter) {
    query.userFlag = results.userFilter;
    query.users = results.users;
  } else {
    query.userFlag = 2;
    query.users.clear();
    if (!results.users.empty()) {
      if (auto group = groups.find(results.users.front()); group != groups.end())
        query.users = group->second.members;
    }
  }

  platform::trace("keyword: (" + query.keyword + ")\n");
  platform::trace("url: (" + query.url + ") flag=" + std::to_string(query.urlFlag) + "\n");
  platform::trace("category: (" + query.category + ")\n");
  platform::trace("timeRange: (" + query.timeRange + ")\n");
  platform::trace("price from: (" + query.priceFrom + ") to: (" + query.priceTo + ")\n");
  platform::trace("reviewFlag=" + std::to_string(query.reviewFlag) + " imageFlag=" +
                  std::to_string(query.imageFlag) + " couponFlag=" + std::to_string(query.couponFlag) + "\n");
  platform::trace("searchFlag=" + std::to_string(query.searchFlag) + "\n");
  platform::trace("userFlag=" + std::to_string(query.userFlag) + "\n");
  std::string users = "number of users=" + std::to_string(query.users.size()) + " (";
  for (const std::string& user : query.users) users += user + " ";
  platform::trace(users + ")\n");
}
