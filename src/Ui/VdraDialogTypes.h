#pragma once

// Stand-in until the document's own types arrive: the few values the record, tag and keyword
// dialogs and the advanced search mapping read, with the document's field names. To be replaced by
// Ui/VdraQuery.h, Ui/CVindarauiDoc.h and Ui/VdraWebAddress.h.

#include <map>
#include <memory>
#include <string>
#include <vector>

// One result row as the result list holds it.
struct VdraResultRow {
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
  std::shared_ptr<void> imageHandle;  // the decoded thumbnail, set by the result list
};

// The search settings of one result tab's query.
struct VdraQuery {
  int imageFlag = 0;
  int couponFlag = 0;
  int reviewFlag = 0;
  int userFlag = 0;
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
};

// One of the user's groups as the document keeps it.
struct VdraGroupEntry {
  std::vector<std::string> members;
  std::string id;
  unsigned char operation = 0;
};

// The host text of a page address: every "http://" removed, or, when there was none, every
// "https://"; then cut before its first "/".
std::string hostText(const std::string& address);
