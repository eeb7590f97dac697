#pragma once

#include <map>
#include <string>
#include <vector>

struct VdraQuery;
struct VdraGroupEntry;

// What the advanced search dialog hands back to the main view, and the plain rules behind it: the
// keyword composer, the check for a too general search, and the mapping of the dialog's results
// to a query's search settings. No state; any thread.

// The dialog's results, read by the caller after the dialog has ended (all set by Search).
struct VdraAdvancedSearchResults {
  std::string keyword;
  std::string website;
  bool fromWebsite = true;  // "From website"; false for "Exclude website"
  std::string category;
  std::string timeRange;  // "", "TODAY", "YESTERDAY", "WEEK", "MONTH" or "YEAR"
  std::string priceFrom;
  std::string priceTo;
  bool withReviews = false;
  bool withImages = false;
  bool withCoupon = false;
  bool searchAll = true;
  bool searchItem = false;
  bool searchDescription = false;
  bool searchReview = false;
  // 0 any user, 1 only myself, 2 only `users`, 3 not `users`, kFirstGroupFilter and above: a
  // group (the first of the dialog's group names, the next, ...).
  static constexpr int kFirstGroupFilter = 4;
  int userFilter = 0;
  std::vector<std::string> users;  // for a group: the group's name alone
};

// The keyword expression of the four word boxes: all of these words (+each), the exact phrase (in
// double quotes), none of these words (-each) and any of these words (joined by " OR "), in this
// order, separated by one blank and trimmed at both ends. Blanks split the words and empty pieces
// are kept, as the user sees them. The words "or" and "OR" typed among the "any" words are dropped
// (only whole words: "color" stays).
std::string ComposeKeyword(const std::string& allWords, const std::string& exactPhrase,
                           const std::string& anyWords, const std::string& noneWords);

// True when the search would ask the service for everything: the keyword is "*", no single
// website narrows it (none given, or one with a blank), and the user filter does not narrow it
// either (any user, "not from", or "only from" with no user or more than five).
bool NeedsMoreSpecificKeyword(const std::string& keyword, const std::string& website, int userFilter,
                              std::size_t userCount);

// The date-range box's index as a time range: 0 "", 1 "TODAY", 2 "YESTERDAY", 3 "WEEK",
// 4 "MONTH", 5 "YEAR"; anything else "".
std::string TimeRangeOfIndex(int index);

// The main view's part after a search from the dialog: sets `query`'s search settings afresh from
// `results` (a group entry becomes "only from" the group's members, looked up in `groups`) and
// writes them to the debug dump stream.
void ApplyAdvancedSearch(const VdraAdvancedSearchResults& results,
                         const std::map<std::string, VdraGroupEntry>& groups, VdraQuery& query);
