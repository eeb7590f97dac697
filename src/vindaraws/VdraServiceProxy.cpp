#include "vindaraws/detail/VdraServiceProxy.h"

#include "soapH.h"
#include "vindaraws/detail/VdraServiceWire.h"
#include "vindaraws/detail/VdraSoapContext.h"

namespace Vdra {

VdraServiceProxy::VdraServiceProxy(std::string endpoint)
    : VdraServiceProxy(newServiceContext(), std::move(endpoint)) {}

VdraServiceProxy::VdraServiceProxy(struct soap* context, std::string endpoint)
    : soap_(context), endpoint_(std::move(endpoint)) {}

VdraServiceProxy::~VdraServiceProxy() { deleteServiceContext(soap_); }

void VdraServiceProxy::useProxy(const VdraProxySettings& settings) {
  if (!soap_ || (settings.mode != 1 && settings.mode != 2)) return;
  proxyHost_ = settings.host;
  soap_->proxy_host = proxyHost_.c_str();
  soap_->proxy_port = settings.port;
  if (settings.mode == 1 && !settings.user.empty() && !settings.password.empty()) {
    proxyUser_ = settings.user;
    proxyPassword_ = settings.password;
    soap_->proxy_userid = proxyUser_.c_str();
    soap_->proxy_passwd = proxyPassword_.c_str();
  }
}

int VdraServiceProxy::ns2__custregister(std::string fname, std::string lname, std::string userid,
                                        std::string pwhash, std::string country, std::string state,
                                        std::string zip, std::string email,
                                        ns2__custregisterResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::custregister(soap_, endpoint_.c_str(), nullptr, fname, lname, userid, pwhash,
                                       country, state, zip, email, response);
}

int VdraServiceProxy::ns2__custlogin(std::string userid, std::string pwhash, int getd,
                                     ns2__custloginResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::custlogin(soap_, endpoint_.c_str(), nullptr, userid, pwhash, getd, response);
}

int VdraServiceProxy::ns2__resetpass(std::string userid, std::string pwhash, std::string currentpw_hash,
                                     ns2__resetpassResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::resetpass(soap_, endpoint_.c_str(), nullptr, userid, pwhash, currentpw_hash,
                                    response);
}

int VdraServiceProxy::ns2__forgetpass(std::string userid, ns2__forgetpassResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::forgetpass(soap_, endpoint_.c_str(), nullptr, userid, response);
}

int VdraServiceProxy::ns2__forget(std::string email, int both, ns2__forgetResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::forget(soap_, endpoint_.c_str(), nullptr, email, both, response);
}

int VdraServiceProxy::ns2__custmodify(std::string guid, ns2__Cust* req, ns2__custmodifyResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::custmodify(soap_, endpoint_.c_str(), nullptr, guid, req, response);
}

int VdraServiceProxy::ns2__custstats(std::string userid, ns2__custstatsResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::custstats(soap_, endpoint_.c_str(), nullptr, userid, response);
}

int VdraServiceProxy::ns2__leaderboard(std::string userid, std::string stat_type, std::string limit,
                                       ns2__leaderboardResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::leaderboard(soap_, endpoint_.c_str(), nullptr, userid, stat_type, limit, response);
}

int VdraServiceProxy::ns2__custlogout(std::string userid, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::custlogout(soap_, endpoint_.c_str(), nullptr, userid, response);
}

int VdraServiceProxy::ns2__custEmailInvite(ns2__EmailInviteRequest* req, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::custEmailInvite(soap_, endpoint_.c_str(), nullptr, req, response);
}

int VdraServiceProxy::ns2__addgroup(std::string guid, ns2__ns1_UserGroup* ug, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::addgroup(soap_, endpoint_.c_str(), nullptr, guid, ug, response);
}

int VdraServiceProxy::ns2__updategroup(std::string guid, ns2__ns1_UserGroup* ug, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::updategroup(soap_, endpoint_.c_str(), nullptr, guid, ug, response);
}

int VdraServiceProxy::ns2__deletegroup(ns2__MyDataRequest* req, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::deletegroup(soap_, endpoint_.c_str(), nullptr, req, response);
}

int VdraServiceProxy::ns2__getgroups(std::string guid, ns2__getgroupsResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::getgroups(soap_, endpoint_.c_str(), nullptr, guid, response);
}

int VdraServiceProxy::ns2__getProdDataByName(std::string guid, std::string prodName,
                                             ns2__getProdDataByNameResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::getProdDataByName(soap_, endpoint_.c_str(), nullptr, guid, prodName, response);
}

int VdraServiceProxy::ns2__getProdData(std::string guid, ns2__SearchRequest* req,
                                       ns2__getProdDataResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::getProdData(soap_, endpoint_.c_str(), nullptr, guid, req, response);
}

int VdraServiceProxy::ns2__advancedSearch(std::string guid, ns2__AdvSearchRequest* req,
                                          ns2__advancedSearchResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::advancedSearch(soap_, endpoint_.c_str(), nullptr, guid, req, response);
}

int VdraServiceProxy::ns2__AddProdData(std::string pname, std::string pdesc, std::string purl,
                                       std::string pprice, std::string guid, std::string datatpl,
                                       std::string prod_image, std::string prod_review,
                                       std::string other_data, std::string category, std::string tags,
                                       std::string imgUrl, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::AddProdData(soap_, endpoint_.c_str(), nullptr, pname, pdesc, purl, pprice, guid,
                                      datatpl, prod_image, prod_review, other_data, category, tags, imgUrl,
                                      response);
}

int VdraServiceProxy::ns2__CleanupMyData(ns2__MyDataRequest* req, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::CleanupMyData(soap_, endpoint_.c_str(), nullptr, req, response);
}

int VdraServiceProxy::ns2__UpdateTags(std::string guid, ns2__UpdateTagsReq* req, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::UpdateTags(soap_, endpoint_.c_str(), nullptr, guid, req, response);
}

int VdraServiceProxy::ns2__UpdateProduct(std::string guid, ns2__ns1_ProdData* req, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::UpdateProduct(soap_, endpoint_.c_str(), nullptr, guid, req, response);
}

int VdraServiceProxy::ns2__getTemplateByURL(std::string guid, std::string url,
                                            ns2__getTemplateByURLResponse& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::getTemplateByURL(soap_, endpoint_.c_str(), nullptr, guid, url, response);
}

int VdraServiceProxy::ns2__AddURLTemplate(std::string url, std::string guid, std::string urltpl,
                                          std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::AddURLTemplate(soap_, endpoint_.c_str(), nullptr, url, guid, urltpl, response);
}

int VdraServiceProxy::ns2__vindping(std::string userid, std::string& response) {
  if (!soap_) return SOAP_EOM;
  return VdraServiceWire::vindping(soap_, endpoint_.c_str(), nullptr, userid, response);
}
}  // namespace Vdra
