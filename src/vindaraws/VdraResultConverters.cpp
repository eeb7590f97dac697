#include "vindaraws/VdraResultConverters.h"

#include <cstdio>
#include <string_view>

#include "vindaraws/VdraDecimalText.h"

namespace VdraServiceClient {
namespace {

constexpr const char* kNoProducts = "No results are present. \n";
constexpr const char* kNoEntries = "No Outstanding trouble ticket requests are present. \n";

// `label`, the value's bytes as they are (zero bytes included) and a line end.
void writeLine(std::string_view label, std::string_view value) {
  std::fwrite(label.data(), 1, label.size(), stdout);
  std::fwrite(value.data(), 1, value.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

std::vector<Vdra::VdraProductData> toProductRecords(const ns2__advancedSearchResponse& response) {
  std::vector<Vdra::VdraProductData> products;
  if (!response.Results) {
    std::printf("%s", kNoProducts);
    return products;
  }
  for (const ns2__ns1_ProdData* entry : response.Results->pdv) {
    if (!entry) continue;
    writeLine("Prod Name:", entry->prodName);
    writeLine("Prod Desc:", entry->prodDesc);
    writeLine("Prod Price:", entry->prodPrice);
    writeLine("Prod URL:", entry->prodURL);
    writeLine("Decode Starts\n", entry->dataTpl);
    Vdra::VdraProductData product;
    product.dataTpl = decodeDecimalText(entry->dataTpl);
    writeLine("Decoded String \n", product.dataTpl);
    product.prodImage = decodeDecimalText(entry->prodImage);
    product.prodName = entry->prodName;
    product.prodDesc = entry->prodDesc;
    product.prodURL = entry->prodURL;
    product.prodPrice = entry->prodPrice;
    product.prodReview = entry->prodReview;
    product.otherData = entry->otherData;
    product.enteredBy = entry->enteredBy;
    product.dateEntered = entry->dateEntered;
    product.prodId = entry->prodId;
    product.category = entry->category;
    product.tags = entry->tagsv;
    products.push_back(std::move(product));
  }
  return products;
}

std::vector<Vdra::VdraWordCount> toWordCounts(const ns2__ArrayOfWords* words) {
  std::vector<Vdra::VdraWordCount> counts;
  if (!words) return counts;
  for (const ns2__ns1_Word* entry : words->wv) {
    if (entry) counts.push_back({entry->count, entry->word});
  }
  return counts;
}

std::vector<Vdra::VdraLeaderRow> toLeaderRows(const ns2__leaderboardResponse& response) {
  std::vector<Vdra::VdraLeaderRow> rows;
  if (!response.Results) {
    std::printf("%s", kNoEntries);
    return rows;
  }
  for (const ns2__ns1_LeadStats* entry : response.Results->vls) {
    if (!entry) continue;
    writeLine("User :", entry->user);
    writeLine("Stats:", entry->stats);
    rows.push_back({entry->user, entry->stats});
  }
  return rows;
}

std::vector<Vdra::VdraUrlTemplate> toUrlTemplates(const ns2__getTemplateByURLResponse& response) {
  std::vector<Vdra::VdraUrlTemplate> templates;
  if (!response.Results) {
    std::printf("%s", kNoEntries);
    return templates;
  }
  for (const ns2__ns1_UrlTmpl* entry : response.Results->pdv) {
    if (!entry) continue;
    writeLine("URL:", entry->url);
    std::string decoded = decodeDecimalText(entry->urlTmpl);
    writeLine("Decoded String \n", decoded);
    templates.push_back({entry->url, std::move(decoded)});
  }
  return templates;
}

std::vector<Vdra::VdraGroupRecord> toGroupRecords(const ns2__getgroupsResponse& response) {
  std::vector<Vdra::VdraGroupRecord> groups;
  if (!response.Results) {
    std::printf("%s", kNoEntries);
    return groups;
  }
  for (const ns2__ns1_UserGroup* entry : response.Results->ugv) {
    if (entry) groups.push_back({entry->gname, entry->gid, entry->gmembers});
  }
  return groups;
}

}  // namespace VdraServiceClient
