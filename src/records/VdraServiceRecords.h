#pragma once

#include <string>
#include <vector>

// The records in which the service client takes requests and hands back results, so that no
// generated wire type leaves src/vindaraws. Plain values: lists own their elements, copies are
// deep. Texts are byte strings.
namespace Vdra {

// One advanced search as the service takes it; the Search task sets every field.
struct VdraAdvSearchRequest {
  std::vector<std::string> keywords;
  std::vector<std::string> users;
  std::vector<std::string> websites;
  int reviewFlag = 0;
  int imageFlag = 0;
  int couponFlag = 0;
  int userFlag = 0;
  int urlFlag = 0;
  int searchFlag = 0;
  std::string timeRange;
  std::string priceFrom;
  std::string priceTo;
  std::string category;
  std::string orderBy;
  int offSet = 0;
  int rows = 0;
  int newSearch = 0;
};

// One product as the service returns it, and as a product update sends it back.
struct VdraProductData {
  std::string prodName;
  std::string prodDesc;
  std::string prodURL;
  std::string prodPrice;
  std::string dataTpl;    // decoded from decimal text
  std::string prodImage;  // image bytes, decoded from decimal text; may hold zero bytes
  std::string prodReview;
  std::string otherData;
  std::string enteredBy;  // the user who saved the product
  std::string dateEntered;
  std::string prodId;
  std::string category;
  std::vector<std::string> tags;
};

// How often a word occurs in the results of a search.
struct VdraWordCount {
  int count = 0;
  std::string word;
};

// The answer to one advanced search.
struct VdraSearchResult {
  int totalRows = -1;  // the service's row count; -1 when the call failed
  std::vector<VdraProductData> products;
  std::vector<VdraWordCount> words;
};

// The service's user counts.
struct VdraStatsResult {
  int statResult = 0;  // 1 when the counts are valid; 0 after a failed call
  std::string regUsers = "0";
  std::string onlineUsers = "0";
};

// One row of the leader board.
struct VdraLeaderRow {
  std::string user;
  std::string stats;  // the figure shown beside the user
};

struct VdraLeaderBoard {
  int result = -1;  // the service's result; -1 when the call failed
  std::vector<VdraLeaderRow> rows;
};

// A site's page template.
struct VdraUrlTemplate {
  std::string url;      // the page address the template belongs to
  std::string urlTmpl;  // the XML template, decoded from decimal text
};

}  // namespace Vdra
