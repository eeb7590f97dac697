#pragma once

#include <optional>
#include <string>

#include "Ui/document/VdraQuery.h"

// The main view's search rules that need no window: the settings each search source starts a
// search with, the tab text that describes a search, the progress figure, the sort order of a
// column and the refine panel's time ranges. A query serves as the block of search settings
// (fresh settings are a fresh VdraQuery). No state; any thread.

inline constexpr std::size_t kMaxKeywordCharacters = 1024;

// The settings of the search button with the search box's text; none for an empty text (the
// view then asks for a keyword).
std::optional<VdraQuery> SettingsForSearchButton(const std::string& boxText);
// The "My Captures" box's entry `index` with the search box's text: the user's own captures in
// a time range; none for entry 0 ("My Captures") and anything outside 1 to 6.
std::optional<VdraQuery> SettingsForTimeframe(int index, const std::string& boxText);
// A search from the plug-in: range 1 to 7 searches the user's own captures ("*" for an empty
// keyword) in "", "TODAY", "YESTERDAY", "WEEK", "MONTH", "YEAR" or "ALL"; 0 or less searches
// every user as it is. A range above 7 searches the user's own captures without a time range.
VdraQuery SettingsForPluginSearch(const std::string& keyword, int range);

// Copies the search settings (not the results, nor the fetch bookkeeping) of `from` into `to`.
void CopySearchSettings(const VdraQuery& from, VdraQuery& to);

// The text of a search's tab: the keyword, then the description in parentheses when there is one.
std::string TabTitle(const VdraQuery& settings);

// The progress bar's percentage: min(100, rows / wanted × 50 + base), truncated; 100 when nothing
// is wanted (rather than dividing by zero).
int ProgressPercent(int rows, int wanted, int base);

// The refine panel's time range `index`: "" for 0, "TODAY", "YESTERDAY", "WEEK", "MONTH", "YEAR"
// for 1 to 5; "" for anything else.
std::string RefineTimeRange(int index);
// The trace line of a refined search: Refine Search: filter="word" timeframe="WEEK".
std::string RefineTraceLine(const std::string& word, const std::string& timeRange);
