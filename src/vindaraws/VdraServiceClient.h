#pragma once

#include <string>
#include <vector>

#include "records/VdraCustomerRecord.h"
#include "records/VdraGroupRecord.h"
#include "Util/VdraDecimalText.h"
#include "records/VdraServiceRecords.h"
#include "vindaraws/detail/VdraSha1.h"

// The only road from the program to the online service: one synchronous function per service
// operation that the program uses. Each call makes its own SOAP context and proxy object, reads
// the process's proxy settings at its start, sends one request to VDRA_SERVICE_ENDPOINT,
// converts the response and frees everything before it returns; calls on different threads run
// side by side. A call blocks its thread for the exchange (bounded by the contexts' time-outs)
// and never retries.
//
// A call fails on any runtime status other than 0 (no connection, HTTP error, SOAP fault, a
// response it cannot read): it writes the runtime's fault report to standard error and returns
// the failure value given below. Success lines go to standard output; no line ever holds a
// password, a password hash or a session id.
namespace VdraServiceClient {

// Failure: result code 0, reply text "0", no details. Success: loginResult and guid; the
// customer's details too when getd is 1 and the response carries them.
Vdra::VdraCustomerRecord custlogin(std::string userid, std::string password, int getd);

// resultStr; "Error" on failure.
std::string custmodify(std::string guid, Vdra::VdraCustomerDetails details);

// The response text; empty on failure.
std::string custlogout(std::string userid);
std::string vindping(std::string userid);

// Failure: statResult 0, both counts "0".
Vdra::VdraStatsResult custstats(std::string userid);

// Failure: result code 0, reply text "0".
Vdra::VdraCustomerRecord resetpass(std::string userid, std::string newPassword, std::string currentPassword);

// resultStr; "Error" on failure.
std::string forget(std::string email, int both);

// Failure: result code 0, reply text "0".
Vdra::VdraCustomerRecord custregister(std::string fname, std::string lname, std::string userid,
                                      std::string password, std::string country, std::string state,
                                      std::string zip, std::string email);

// Stores a captured product. Single quotes in the free texts are doubled, the template data
// goes as decimal text, the image as decimal text when it is longer than 10 bytes. Returns 1
// when the call succeeded, 0 when it failed.
int AddProdData(std::string pname, std::string pdesc, std::string purl, std::string pprice, std::string guid,
                std::string datatpl, std::string prodImage, std::string prodReview, std::string otherData,
                std::string category, std::string tags, std::string imgUrl);

// Stores a site's template (sent as decimal text). 1 on success, 0 on failure.
int AddURLTemplate(std::string url, std::string guid, std::string urltpl);

// Failure: result -1, no rows.
Vdra::VdraLeaderBoard leaderboard(std::string userid, std::string statType, std::string limit);

// The site's templates, decoded; empty on failure.
std::vector<Vdra::VdraUrlTemplate> getTemplateByURL(std::string guid, std::string url);

// Stores a new group (sent with gid "0"); the response text, empty on failure.
std::string addgroup(std::string guid, Vdra::VdraGroupRecord group);
std::string updategroup(std::string guid, Vdra::VdraGroupRecord group);
std::string deletegroup(std::string guid, std::vector<std::string> groupIds);

// Note the order: the product ids first. The response text, empty on failure.
std::string CleanupMyData(std::vector<std::string> productIds, std::string guid);

// 1 on success, 0 on failure.
int UpdateTags(std::string guid, std::string prodName, std::vector<std::string> tags);

// Sends the product back without its template; the response text, empty on failure.
std::string UpdateProduct(std::string guid, Vdra::VdraProductData product);

// Failure: totalRows -1, no products, no words.
Vdra::VdraSearchResult advancedSearch(std::string guid, Vdra::VdraAdvSearchRequest request);

// The user's groups; empty on failure.
std::vector<Vdra::VdraGroupRecord> getgroups(std::string guid);

}  // namespace VdraServiceClient
