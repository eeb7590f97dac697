#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "records/VdraProductRecord.h"

// What the document keeps per result tab: the query with its search settings, the rows received,
// the refine panel's data and the result list's state. Owned by the document (CVindarauiDoc) and
// used on the GUI thread only.

// One result row, made from one product record of a search answer.
struct VdraResultRow {
  VdraResultRow() = default;
  explicit VdraResultRow(const Vdra::VdraProductRecord& record);

  std::string itemName;
  std::string description;
  std::string price;
  std::string pageAddress;
  std::string user;  // who saved it
  std::string date;
  std::string review;
  std::string recordId;
  std::map<std::string, std::string> attributes;
  std::vector<std::string> tags;
  std::string imageBytes;             // the picture as stored; emptied once the result list has decoded it
  std::shared_ptr<void> imageHandle;  // the decoded thumbnail, set by the result list
  std::size_t imageSize = 0;          // bytes still held in imageBytes
};

// The refine panel's words and choices for one result set.
struct VdraRefineData {
  std::vector<std::pair<std::string, int>> words;  // word and count, in the order received
  int selectedWord = -1;
  unsigned char sortOrder = 255;   // 0 by occurrences, 1 alphabetical, 255 not sorted yet
  signed char timeRangeIndex = 0;  // 0 none, 1 TODAY ... 5 YEAR
};

// The result list's state for one query, created by the list the first time it shows the query.
struct VdraListState {
  int scrollPos = 0;
  std::uint32_t directionBits = 0;
  int selAnchor = -1;
  int selEnd = -1;
  std::vector<int> selList;
  int selMode = 0;  // 0: none
};

// One result tab's query: its search settings, filled by the main view, and what came back.
struct VdraQuery {
  int tabId = 0;

  // Search settings.
  int imageFlag = 0;
  int couponFlag = 0;
  int reviewFlag = 0;
  int userFlag = 0;  // 0 any user, 1 only myself, 2 only `users`, 3 not `users`
  int urlFlag = 0;
  int searchFlag = 7;
  std::string timeRange;
  std::string priceFrom;
  std::string priceTo;
  std::string category;
  std::string url;
  std::string keyword;
  std::string filter;
  std::vector<std::string> users;
  std::string orderBy;
  std::int32_t requestNumber = -1;
  int offSet = 0;
  int rows = 5;
  int newSearch = 1;
  bool keepRefine = false;
  int wanted = 0;
  int progressBase = 0;

  // What came back.
  int state = -1;  // set by the main view before a search; 4: more rows; 0 once results arrived
  int totalRows = -1;
  int rowCount = 0;
  std::vector<std::unique_ptr<VdraResultRow>> resultRows;
  std::unique_ptr<VdraRefineData> refine;
  std::unique_ptr<VdraListState> listState;
};

// The index of the row of `query` whose record id is `recordId`, or -1 when no row has it any
// more. `hint` (where the row was before) wins when that row has the id, so that rows without an
// id, or two rows with one id, keep their place while the rows did not change.
int findResultRow(const VdraQuery& query, const std::string& recordId, int hint);

// The refine panel's time-range index of a query's time range (case does not count): 1 "TODAY",
// 2 "YESTERDAY", 3 "WEEK", 4 "MONTH", 5 "YEAR", 0 anything else.
signed char timeRangeIndexOf(const std::string& timeRange);
