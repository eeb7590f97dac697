#include "Ui/mainview/detail/VdraSearchSettings.h"

#include <algorithm>
#include <array>

namespace {

// The "My Captures" box's entries 1 to 6 and the plug-in's ranges 1 to 7.
constexpr std::array<const char*, 7> kRanges = {"", "TODAY", "YESTERDAY", "WEEK", "MONTH", "YEAR", "ALL"};

std::string trimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const char* timeRangeDescription(const std::string& timeRange) {
  if (timeRange == "TODAY") return "from today; ";
  if (timeRange == "YESTERDAY") return "from past two days; ";
  if (timeRange == "WEEK") return "from past 7 days; ";
  if (timeRange == "MONTH") return "from past 30 days; ";
  if (timeRange == "YEAR") return "from past year; ";
  return "";
}

}  // namespace

std::optional<VdraQuery> SettingsForSearchButton(const std::string& boxText) {
  if (boxText.empty()) return std::nullopt;
  VdraQuery settings;
  settings.keyword = boxText;
  return settings;
}

std::optional<VdraQuery> SettingsForTimeframe(int index, const std::string& boxText) {
  if (index < 1 || index > 6) return std::nullopt;
  VdraQuery settings;
  settings.keyword = boxText.empty() ? "*" : boxText;
  settings.timeRange = kRanges[static_cast<std::size_t>(index - 1)];
  settings.userFlag = 1;
  return settings;
}

VdraQuery SettingsForPluginSearch(const std::string& keyword, int range) {
  VdraQuery settings;
  settings.keyword = keyword;
  if (range > 0) {
    if (settings.keyword.empty()) settings.keyword = "*";
    if (range <= static_cast<int>(kRanges.size()))
      settings.timeRange = kRanges[static_cast<std::size_t>(range - 1)];
    settings.userFlag = 1;
  }
  return settings;
}

void CopySearchSettings(const VdraQuery& from, VdraQuery& to) {
  to.imageFlag = from.imageFlag;
  to.couponFlag = from.couponFlag;
  to.reviewFlag = from.reviewFlag;
  to.userFlag = from.userFlag;
  to.urlFlag = from.urlFlag;
  to.searchFlag = from.searchFlag;
  to.timeRange = from.timeRange;
  to.priceFrom = from.priceFrom;
  to.priceTo = from.priceTo;
  to.category = from.category;
  to.url = from.url;
  to.keyword = from.keyword;
  to.filter = from.filter;
  to.users = from.users;
  to.orderBy = from.orderBy;
  to.offSet = from.offSet;
  to.rows = from.rows;
  to.newSearch = from.newSearch;
}

std::string TabTitle(const VdraQuery& s) {
  std::string description;
  if (!s.url.empty() && s.urlFlag != 0) {
    if (s.urlFlag == 1) description += "exclude website(s): ";
    if (s.urlFlag == 2) description += "from website(s): ";
    description += s.url + "; ";
  }
  if (!s.users.empty() && s.userFlag != 0) {
    if (s.userFlag == 3) description += "not from user(s): ";
    if (s.userFlag == 2) description += "only from user(s): ";
    for (const auto& user : s.users) description += user;
    description += "; ";
  } else if (s.userFlag == 1) {
    description += "only from my own captures; ";
  }
  if (!s.priceFrom.empty() && !s.priceTo.empty()) {
    description += "price from " + s.priceFrom + " to " + s.priceTo + "; ";
  }
  if (s.couponFlag != 0) description += "with coupon; ";
  if (s.imageFlag != 0) description += "with image; ";
  if (!s.timeRange.empty()) description += timeRangeDescription(s.timeRange);

  description = trimBlanks(description);
  if (description.empty()) return s.keyword;
  return s.keyword + "(" + description + ")";
}

int ProgressPercent(int rows, int wanted, int base) {
  if (wanted <= 0) return 100;
  const long long figure = static_cast<long long>(rows) * 50 / wanted + base;
  return static_cast<int>(std::min<long long>(100, figure));
}

std::string RefineTimeRange(int index) {
  if (index < 0 || index > 5) return {};
  return kRanges[static_cast<std::size_t>(index)];
}

std::string RefineTraceLine(const std::string& word, const std::string& timeRange) {
  return "Refine Search: filter=\"" + word + "\" timeframe=\"" + timeRange + "\"\n";
}
