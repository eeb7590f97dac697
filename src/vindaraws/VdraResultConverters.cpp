#include "vindaraws/VdraResultConverters.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "Util/VdraDecimalText.h"
#include "platform/core/TextSplit.h"
#include "platform/core/Trace.h"

namespace VdraServiceClient {
namespace {

// Images up to this many bytes are not sent.
constexpr std::size_t kSmallestImage = 10;

constexpr const char* kNoProducts = "No results are present. \n";
constexpr const char* kNoEntries = "No Outstanding trouble ticket requests are present. \n";

// `label`, the value's bytes as they are (zero bytes included) and a line end.
void writeLine(std::string_view label, std::string_view value) {
  std::fwrite(label.data(), 1, label.size(), stdout);
  std::fwrite(value.data(), 1, value.size(), stdout);
  std::fputc('\n', stdout);
}

// Converts each entry of the list `results->*entries`, skipping null entries. An absent list
// gives no entries (and `noneLine`, when there is one, on the debug output).
template <typename Out, typename List, typename Entries, typename Convert>
std::vector<Out> convertEntries(const List* results, Entries List::*entries, const char* noneLine,
                                Convert convert) {
  std::vector<Out> out;
  if (!results) {
    if (noneLine) std::printf("%s", noneLine);
    return out;
  }
  for (const auto* entry : results->*entries) {
    if (entry) out.push_back(convert(*entry));
  }
  return out;
}

// The attributes of a product's other data: "name=value" pieces separated by ";". Pieces without
// "=", or with nothing after it, are skipped; a later piece of the same name wins.
void fillAttributes(const std::string& otherData, std::map<std::string, std::string>& attributes) {
  for (const std::string_view piece : platform::splitText(otherData, ";")) {
    const std::size_t equals = piece.find('=');
    if (equals != std::string_view::npos && equals + 1 < piece.size()) {
      attributes[std::string(piece.substr(0, equals))] = std::string(piece.substr(equals + 1));
    }
  }
}

}  // namespace

Vdra::VdraProductRecord toProductRecord(const Vdra::VdraProductData& data) {
  Vdra::VdraProductRecord record;
  record.prodName = data.prodName;
  record.prodDesc = data.prodDesc;
  record.prodPrice = data.prodPrice;
  record.prodURL = data.prodURL;
  record.enteredBy = data.enteredBy;
  record.dateEntered = data.dateEntered;
  record.prodReview = data.prodReview;
  record.prodId = data.prodId;
  record.tags = data.tags;
  record.prodImage = data.prodImage;
  platform::tracef("image size: %zu\n", record.prodImage.size());
  fillAttributes(data.otherData, record.attributes);
  return record;
}

std::string imageText(const std::string& image) {
  return image.size() > kSmallestImage ? encodeDecimalText(image, true) : std::string();
}

ns2__Cust toCustRequest(const Vdra::VdraCustomerDetails& details) {
  ns2__Cust req;
  req.fname = details.fname;
  req.lname = details.lname;
  req.country = details.country;
  req.state = details.state;
  req.zip = details.zip;
  req.email = details.email;
  return req;
}

ns2__ns1_ProdData toProductUpdateRequest(const Vdra::VdraProductData& product) {
  ns2__ns1_ProdData req;
  req.prodName = product.prodName;
  req.prodDesc = product.prodDesc;
  req.prodURL = product.prodURL;
  req.prodPrice = product.prodPrice;
  req.dataTpl.clear();
  req.prodImage = imageText(product.prodImage);
  req.prodReview = product.prodReview;
  req.otherData = product.otherData;
  req.enteredBy = product.enteredBy;
  req.dateEntered = product.dateEntered;
  req.prodId = product.prodId;
  req.category = product.category;
  req.tagsv = product.tags;
  return req;
}

ns2__AdvSearchRequest toAdvSearchRequest(const Vdra::VdraAdvSearchRequest& request) {
  ns2__AdvSearchRequest req;
  req.users = request.users;
  req.keywords = request.keywords;
  req.websites = request.websites;
  req.timeRange = request.timeRange;
  req.priceFrom = request.priceFrom;
  req.priceTo = request.priceTo;
  req.category = request.category;
  req.orderBy = request.orderBy;
  req.reviewFlag = request.reviewFlag;
  req.imageFlag = request.imageFlag;
  req.couponFlag = request.couponFlag;
  req.userFlag = request.userFlag;
  req.urlFlag = request.urlFlag;
  req.searchFlag = request.searchFlag;
  req.offSet = request.offSet;
  req.rows = request.rows;
  req.newSearch = request.newSearch;
  return req;
}

std::vector<Vdra::VdraProductData> toProductRecords(const ns2__advancedSearchResponse& response) {
  return convertEntries<Vdra::VdraProductData>(response.Results, &ns2__ArrayOfProdDataObjects::pdv,
                                               kNoProducts, [](const ns2__ns1_ProdData& entry) {
                                                 writeLine("Prod Name:", entry.prodName);
                                                 writeLine("Prod Desc:", entry.prodDesc);
                                                 writeLine("Prod Price:", entry.prodPrice);
                                                 writeLine("Prod URL:", entry.prodURL);
                                                 writeLine("Decode Starts\n", entry.dataTpl);
                                                 Vdra::VdraProductData product;
                                                 product.dataTpl = decodeDecimalText(entry.dataTpl);
                                                 writeLine("Decoded String \n", product.dataTpl);
                                                 product.prodImage = decodeDecimalText(entry.prodImage);
                                                 product.prodName = entry.prodName;
                                                 product.prodDesc = entry.prodDesc;
                                                 product.prodURL = entry.prodURL;
                                                 product.prodPrice = entry.prodPrice;
                                                 product.prodReview = entry.prodReview;
                                                 product.otherData = entry.otherData;
                                                 product.enteredBy = entry.enteredBy;
                                                 product.dateEntered = entry.dateEntered;
                                                 product.prodId = entry.prodId;
                                                 product.category = entry.category;
                                                 product.tags = entry.tagsv;
                                                 return product;
                                               });
}

std::vector<Vdra::VdraWordCount> toWordCounts(const ns2__ArrayOfWords* words) {
  return convertEntries<Vdra::VdraWordCount>(words, &ns2__ArrayOfWords::wv, nullptr,
                                             [](const ns2__ns1_Word& entry) {
                                               return Vdra::VdraWordCount{entry.count, entry.word};
                                             });
}

std::vector<Vdra::VdraLeaderRow> toLeaderRows(const ns2__leaderboardResponse& response) {
  return convertEntries<Vdra::VdraLeaderRow>(response.Results, &ns2__ArrayOfLeadStatObjects::vls, kNoEntries,
                                             [](const ns2__ns1_LeadStats& entry) {
                                               writeLine("User :", entry.user);
                                               writeLine("Stats:", entry.stats);
                                               return Vdra::VdraLeaderRow{entry.user, entry.stats};
                                             });
}

std::vector<Vdra::VdraUrlTemplate> toUrlTemplates(const ns2__getTemplateByURLResponse& response) {
  return convertEntries<Vdra::VdraUrlTemplate>(response.Results, &ns2__ArrayOfTemplateObjects::pdv,
                                               kNoEntries, [](const ns2__ns1_UrlTmpl& entry) {
                                                 writeLine("URL:", entry.url);
                                                 std::string decoded = decodeDecimalText(entry.urlTmpl);
                                                 writeLine("Decoded String \n", decoded);
                                                 return Vdra::VdraUrlTemplate{entry.url, std::move(decoded)};
                                               });
}

std::vector<Vdra::VdraGroupRecord> toGroupRecords(const ns2__getgroupsResponse& response) {
  return convertEntries<Vdra::VdraGroupRecord>(
      response.Results, &ns2__ArrayOfUserGroups::ugv, kNoEntries, [](const ns2__ns1_UserGroup& entry) {
        return Vdra::VdraGroupRecord{entry.gname, entry.gid, entry.gmembers};
      });
}

}  // namespace VdraServiceClient
