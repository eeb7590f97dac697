#pragma once

#include <string>

#include "soapStub.h"

// One call of each service operation on a context made by newServiceContext(): send the
// request, then read the response. The endpoint null selects VDRA_SERVICE_ENDPOINT, the action
// null the empty SOAPAction. Returns 0 when the whole response was read, else the runtime's
// error code (transport failure, fault, or a response it could not read); the connection is
// closed in every case. Blocks for the exchange.
//
// A response record is reset only once the request has been sent, and then filled as it is
// read; a text output receives the response field only when the whole response was read. What
// the response refers to belongs to the context until the caller ends it.
//
// The response element must be the operation's name followed by "Response" in the service's
// namespace, compared exactly; its fields are matched by local name, whatever their prefix.
namespace VdraServiceWire {

int custregister(struct soap* soap, const char* endpoint, const char* action, const std::string& fname,
                 const std::string& lname, const std::string& userid, const std::string& pwhash,
                 const std::string& country, const std::string& state, const std::string& zip,
                 const std::string& email, ns2__custregisterResponse& response);
int custlogin(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
              const std::string& pwhash, int getd, ns2__custloginResponse& response);
int resetpass(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
              const std::string& pwhash, const std::string& currentpw_hash, ns2__resetpassResponse& response);
int forgetpass(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
               ns2__forgetpassResponse& response);
int forget(struct soap* soap, const char* endpoint, const char* action, const std::string& email, int both,
           ns2__forgetResponse& response);
int custmodify(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
               ns2__Cust* req, ns2__custmodifyResponse& response);
int custstats(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
              ns2__custstatsResponse& response);
int leaderboard(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
                const std::string& stat_type, const std::string& limit, ns2__leaderboardResponse& response);
int custlogout(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
               std::string& response);
int custEmailInvite(struct soap* soap, const char* endpoint, const char* action, ns2__EmailInviteRequest* req,
                    std::string& response);
int addgroup(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
             ns2__ns1_UserGroup* ug, std::string& response);
int updategroup(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                ns2__ns1_UserGroup* ug, std::string& response);
int deletegroup(struct soap* soap, const char* endpoint, const char* action, ns2__MyDataRequest* req,
                std::string& response);
int getgroups(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
              ns2__getgroupsResponse& response);
int getProdDataByName(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                      const std::string& prodName, ns2__getProdDataByNameResponse& response);
int getProdData(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                ns2__SearchRequest* req, ns2__getProdDataResponse& response);
int advancedSearch(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                   ns2__AdvSearchRequest* req, ns2__advancedSearchResponse& response);
int AddProdData(struct soap* soap, const char* endpoint, const char* action, const std::string& pname,
                const std::string& pdesc, const std::string& purl, const std::string& pprice,
                const std::string& guid, const std::string& datatpl, const std::string& prod_image,
                const std::string& prod_review, const std::string& other_data, const std::string& category,
                const std::string& tags, const std::string& imgUrl, std::string& response);
int CleanupMyData(struct soap* soap, const char* endpoint, const char* action, ns2__MyDataRequest* req,
                  std::string& response);
int UpdateTags(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
               ns2__UpdateTagsReq* req, std::string& response);
int UpdateProduct(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                  ns2__ns1_ProdData* req, std::string& response);
int getTemplateByURL(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                     const std::string& url, ns2__getTemplateByURLResponse& response);
int AddURLTemplate(struct soap* soap, const char* endpoint, const char* action, const std::string& url,
                   const std::string& guid, const std::string& urltpl, std::string& response);
int vindping(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
             std::string& response);

}  // namespace VdraServiceWire
