#pragma once

#include <string>

#include "vindaraws/VdraProxySettings.h"
#include "soapStub.h"

namespace Vdra {

// The client object of the service binding: one SOAP context, the endpoint, and one operation
// per service operation. Each operation sends one request through the operation's stub with no
// SOAPAction (the empty one) and returns the runtime's status: 0 for success, SOAP_EOM without
// sending anything when the proxy has no context. Blocks for the exchange.
//
// Owned by one call of the call layer on its own stack and used on that one thread; its
// destruction ends and frees the context, with everything the responses refer to. Request
// objects stay the caller's.
class VdraServiceProxy {
 public:
  // A new context from newServiceContext() (null when the runtime had no memory).
  explicit VdraServiceProxy(std::string endpoint);
  // Takes over `context`, which may be null.
  VdraServiceProxy(struct soap* context, std::string endpoint);
  virtual ~VdraServiceProxy();
  VdraServiceProxy(const VdraServiceProxy&) = delete;
  VdraServiceProxy& operator=(const VdraServiceProxy&) = delete;

  struct soap* context() const {
    return soap_;
  }
  const std::string& endpoint() const { return endpoint_; }

  // Routes the context through the proxy of `settings`: mode 1 with host, port and, when both
  // are non-empty, user and password (sent as Basic proxy authorisation); mode 2 with host and
  // port only; any other mode directly to the endpoint.
  void useProxy(const VdraProxySettings& settings);

  virtual int ns2__custregister(std::string fname, std::string lname, std::string userid, std::string pwhash,
                                std::string country, std::string state, std::string zip, std::string email,
                                ns2__custregisterResponse& response);
  virtual int ns2__custlogin(std::string userid, std::string pwhash, int getd,
                             ns2__custloginResponse& response);
  virtual int ns2__resetpass(std::string userid, std::string pwhash, std::string currentpw_hash,
                             ns2__resetpassResponse& response);
  virtual int ns2__forgetpass(std::string userid, ns2__forgetpassResponse& response);
  virtual int ns2__forget(std::string email, int both, ns2__forgetResponse& response);
  virtual int ns2__custmodify(std::string guid, ns2__Cust* req, ns2__custmodifyResponse& response);
  virtual int ns2__custstats(std::string userid, ns2__custstatsResponse& response);
  virtual int ns2__leaderboard(std::string userid, std::string stat_type, std::string limit,
                               ns2__leaderboardResponse& response);
  virtual int ns2__custlogout(std::string userid, std::string& response);
  virtual int ns2__custEmailInvite(ns2__EmailInviteRequest* req, std::string& response);
  virtual int ns2__addgroup(std::string guid, ns2__ns1_UserGroup* ug, std::string& response);
  virtual int ns2__updategroup(std::string guid, ns2__ns1_UserGroup* ug, std::string& response);
  virtual int ns2__deletegroup(ns2__MyDataRequest* req, std::string& response);
  virtual int ns2__getgroups(std::string guid, ns2__getgroupsResponse& response);
  virtual int ns2__getProdDataByName(std::string guid, std::string prodName,
                                     ns2__getProdDataByNameResponse& response);
  virtual int ns2__getProdData(std::string guid, ns2__SearchRequest* req, ns2__getProdDataResponse& response);
  virtual int ns2__advancedSearch(std::string guid, ns2__AdvSearchRequest* req,
                                  ns2__advancedSearchResponse& response);
  virtual int ns2__AddProdData(std::string pname, std::string pdesc, std::string purl, std::string pprice,
                               std::string guid, std::string datatpl, std::string prod_image,
                               std::string prod_review, std::string other_data, std::string category,
                               std::string tags, std::string imgUrl, std::string& response);
  virtual int ns2__CleanupMyData(ns2__MyDataRequest* req, std::string& response);
  virtual int ns2__UpdateTags(std::string guid, ns2__UpdateTagsReq* req, std::string& response);
  virtual int ns2__UpdateProduct(std::string guid, ns2__ns1_ProdData* req, std::string& response);
  virtual int ns2__getTemplateByURL(std::string guid, std::string url,
                                    ns2__getTemplateByURLResponse& response);
  virtual int ns2__AddURLTemplate(std::string url, std::string guid, std::string urltpl,
                                  std::string& response);
  virtual int ns2__vindping(std::string userid, std::string& response);

 private:
  struct soap* soap_;
  std::string endpoint_;
  // The proxy texts that the context points to.
  std::string proxyHost_;
  std::string proxyUser_;
  std::string proxyPassword_;
};

}  // namespace Vdra
