#pragma once

#include <string>
#include <vector>

#include "records/VdraCustomerRecord.h"
#include "records/VdraGroupRecord.h"
#include "records/VdraProductRecord.h"
#include "soapStub.h"
#include "records/VdraServiceRecords.h"

// Turn the program's records into the requests of the calls that send them, and the lists of a
// service response into the program's records. The latter run only after a call succeeded. An absent list
// gives an empty result (and, where noted, an empty-list message on standard output); absent entries are
// skipped; decimal-text fields are decoded. Diagnostic lines go to standard output.
namespace VdraServiceClient {

// An image as a request carries it: decimal text, or empty for images too small to be real.
std::string imageText(const std::string& image);

ns2__Cust toCustRequest(const Vdra::VdraCustomerDetails& details);

// A product update: every field but the template, which an update never sends.
ns2__ns1_ProdData toProductUpdateRequest(const Vdra::VdraProductData& product);

ns2__AdvSearchRequest toAdvSearchRequest(const Vdra::VdraAdvSearchRequest& request);

// A search result's product as the user interface shows it: the other data's "name=value;"
// pieces become attributes (pieces without a value are skipped, a later piece of a name wins).
Vdra::VdraProductRecord toProductRecord(const Vdra::VdraProductData& data);

// The products of a search response's Results.
std::vector<Vdra::VdraProductData> toProductRecords(const ns2__advancedSearchResponse& response);

// The word counts of a WordObjects list (which may be absent).
std::vector<Vdra::VdraWordCount> toWordCounts(const ns2__ArrayOfWords* words);

std::vector<Vdra::VdraLeaderRow> toLeaderRows(const ns2__leaderboardResponse& response);

std::vector<Vdra::VdraUrlTemplate> toUrlTemplates(const ns2__getTemplateByURLResponse& response);

std::vector<Vdra::VdraGroupRecord> toGroupRecords(const ns2__getgroupsResponse& response);

}  // namespace VdraServiceClient
