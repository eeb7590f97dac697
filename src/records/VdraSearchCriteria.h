#pragma once

#include <string>
#include <vector>

namespace Vdra {

// The criteria of one search as the user interface hands them to the engine (the payload of a
// SEARCH request); the Search task turns them into the service's search request. A plain value:
// copies are deep and independent.
struct VdraSearchCriteria {
  std::string keyword;             // the words searched for; for a tag update the product text
  std::string filter;              // refine words, appended to keyword when newSearch is 0
  std::vector<std::string> users;  // user names that userFlag applies to
  int reviewFlag = 0;              // 1: only results with a review
  int imageFlag = 0;               // 1: only results with an image
  int couponFlag = 0;              // 1: only results with a coupon
  int urlFlag = 0;                 // 0 ignore url, 1 exclude those websites, 2 only those
  int userFlag = 0;                // 0 any, 1 own captures, 2 only `users`, 3 not `users`
  int searchFlag = 0;              // sum of 1 item name, 2 description, 4 review
  std::string timeRange;           // "TODAY", "YESTERDAY", "WEEK", "MONTH", "YEAR", "ALL" or empty
  std::string priceFrom;
  std::string priceTo;
  std::string category;  // for a tag update the tags text
  std::string url;       // the website words
  std::string orderBy;
  int offSet = 0;     // first row wanted
  int rows = 0;       // number of rows wanted
  int newSearch = 0;  // 1 new search, 0 more rows or a refinement
};

}  // namespace Vdra
