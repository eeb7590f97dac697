#include "vindaraws/VdraServiceClient.h"

#include <cstdio>
#include <utility>

#include "vindaraws/VdraProxySettings.h"
#include "platform/core/Settings.h"
#include "soapH.h"
#include "vindaraws/VdraResultConverters.h"
#include "vindaraws/detail/VdraServiceProxy.h"

namespace VdraServiceClient {
namespace {

// The frame of one call: a proxy object with a new context, aimed at the service endpoint and,
// when configured, at the proxy in force now.
struct CallFrame {
  CallFrame() : proxy(platform::setting(platform::Setting::ServiceEndpoint)) {
    proxy.useProxy(Vdra::proxySettings());
  }

  // Writes the success line on status 0, else the fault report (when there is a context to
  // report on). Returns whether the call succeeded.
  bool finish(int status, const char* successLine = "ReportIn success: \n") {
    if (status == SOAP_OK) {
      if (successLine) std::fputs(successLine, stdout);
      return true;
    }
    if (proxy.context()) soap_print_fault(proxy.context(), stderr);
    return false;
  }

  Vdra::VdraServiceProxy proxy;
};

// The answer of the calls that store something: 1 with the service's reply on the debug output,
// or 0 after the fault report.
int storedReply(CallFrame& call, int status, const std::string& response) {
  if (!call.finish(status, nullptr)) return 0;
  std::fputs("ReportIn success: Obj ", stdout);
  std::fwrite(response.data(), 1, response.size(), stdout);
  std::fputc('\n', stdout);
  return 1;
}

Vdra::VdraCustomerRecord failedCustomerCall() {
  Vdra::VdraCustomerRecord record;
  record.resultCode = 0;
  record.replyText = "0";
  return record;
}

// The calls that send a list of ids with the session in one request.
using MyDataCall = int (Vdra::VdraServiceProxy::*)(ns2__MyDataRequest*, std::string&);

std::string sendIds(MyDataCall operation, std::vector<std::string> ids, const std::string& guid) {
  CallFrame call;
  ns2__MyDataRequest req;
  req.strVec = std::move(ids);
  req.guid = guid;
  std::string response;
  if (!call.finish((call.proxy.*operation)(&req, response))) return {};
  return response;
}

}  // namespace

Vdra::VdraCustomerRecord custlogin(std::string userid, std::string password, int getd) {
  CallFrame call;
  const std::string pwhash = hashPassword(password);
  ns2__custloginResponse response;
  Vdra::VdraCustomerRecord record = failedCustomerCall();
  if (!call.finish(call.proxy.ns2__custlogin(userid, pwhash, getd, response))) return record;
  record.resultCode = response.loginResult;
  record.replyText = response.guid;
  if (getd == 1 && response.cust) {
    const ns2__Cust& cust = *response.cust;
    record.details = {cust.fname, cust.lname, cust.country, cust.state, cust.zip, cust.email};
  }
  return record;
}

std::string custmodify(std::string guid, Vdra::VdraCustomerDetails details) {
  CallFrame call;
  ns2__Cust req = toCustRequest(details);
  ns2__custmodifyResponse response;
  if (!call.finish(call.proxy.ns2__custmodify(guid, &req, response))) return "Error";
  return response.resultStr;
}

std::string custlogout(std::string userid) {
  CallFrame call;
  std::string response;
  if (!call.finish(call.proxy.ns2__custlogout(userid, response))) return {};
  return response;
}

std::string vindping(std::string userid) {
  CallFrame call;
  std::string response;
  if (!call.finish(call.proxy.ns2__vindping(userid, response))) return {};
  return response;
}

Vdra::VdraStatsResult custstats(std::string userid) {
  CallFrame call;
  ns2__custstatsResponse response;
  if (!call.finish(call.proxy.ns2__custstats(userid, response))) return {};
  return {response.statResult, response.regUsers, response.onlineUsers};
}

Vdra::VdraCustomerRecord resetpass(std::string userid, std::string newPassword, std::string currentPassword) {
  CallFrame call;
  const std::string pwhash = hashPassword(newPassword);
  const std::string currentHash = hashPassword(currentPassword);
  ns2__resetpassResponse response;
  Vdra::VdraCustomerRecord record = failedCustomerCall();
  if (!call.finish(call.proxy.ns2__resetpass(userid, pwhash, currentHash, response))) {
    return record;
  }
  record.resultCode = response.loginResult;
  record.replyText = response.guid;
  return record;
}

std::string forget(std::string email, int both) {
  CallFrame call;
  ns2__forgetResponse response;
  if (!call.finish(call.proxy.ns2__forget(email, both, response))) return "Error";
  return response.resultStr;
}

Vdra::VdraCustomerRecord custregister(std::string fname, std::string lname, std::string userid,
                                      std::string password, std::string country, std::string state,
                                      std::string zip, std::string email) {
  CallFrame call;
  const std::string pwhash = hashPassword(password);
  ns2__custregisterResponse response;
  Vdra::VdraCustomerRecord record = failedCustomerCall();
  std::fputs("Calling CustRegister\n", stdout);
  if (!call.finish(
          call.proxy.ns2__custregister(fname, lname, userid, pwhash, country, state, zip, email, response))) {
    return record;
  }
  record.resultCode = response.loginResult;
  record.replyText = response.guid;
  return record;
}

int AddProdData(std::string pname, std::string pdesc, std::string purl, std::string pprice, std::string guid,
                std::string datatpl, std::string prodImage, std::string prodReview, std::string otherData,
                std::string category, std::string tags, std::string imgUrl) {
  CallFrame call;
  pname = doubleQuotes(pname);
  pdesc = doubleQuotes(pdesc);
  pprice = doubleQuotes(pprice);
  category = doubleQuotes(category);
  if (prodReview.size() > 2) prodReview = doubleQuotes(prodReview);
  if (otherData.size() > 2) otherData = doubleQuotes(otherData);
  const std::string templateText = encodeDecimalText(datatpl, false);
  const std::string image = imageText(prodImage);
  std::string response;
  const int status = call.proxy.ns2__AddProdData(pname, pdesc, purl, pprice, guid, templateText, image,
                                                 prodReview, otherData, category, tags, imgUrl, response);
  return storedReply(call, status, response);
}

int AddURLTemplate(std::string url, std::string guid, std::string urltpl) {
  CallFrame call;
  std::string response;
  const int status = call.proxy.ns2__AddURLTemplate(url, guid, encodeDecimalText(urltpl, false), response);
  return storedReply(call, status, response);
}

Vdra::VdraLeaderBoard leaderboard(std::string userid, std::string statType, std::string limit) {
  CallFrame call;
  ns2__leaderboardResponse response;
  Vdra::VdraLeaderBoard board;
  if (!call.finish(call.proxy.ns2__leaderboard(userid, statType, limit, response), nullptr)) {
    return board;
  }
  board.result = response.result;
  board.rows = toLeaderRows(response);
  std::printf(" success \n");
  return board;
}

std::vector<Vdra::VdraUrlTemplate> getTemplateByURL(std::string guid, std::string url) {
  CallFrame call;
  ns2__getTemplateByURLResponse response;
  if (!call.finish(call.proxy.ns2__getTemplateByURL(guid, url, response), nullptr)) return {};
  std::vector<Vdra::VdraUrlTemplate> templates = toUrlTemplates(response);
  std::printf(" success \n");
  return templates;
}

std::string addgroup(std::string guid, Vdra::VdraGroupRecord group) {
  CallFrame call;
  ns2__ns1_UserGroup ug;
  ug.gname = group.name;
  ug.gid = "0";
  ug.gmembers = group.members;
  std::string response;
  if (!call.finish(call.proxy.ns2__addgroup(guid, &ug, response))) return {};
  return response;
}

std::string updategroup(std::string guid, Vdra::VdraGroupRecord group) {
  CallFrame call;
  ns2__ns1_UserGroup ug;
  ug.gname = group.name;
  ug.gid = group.id;
  ug.gmembers = group.members;
  std::string response;
  if (!call.finish(call.proxy.ns2__updategroup(guid, &ug, response))) return {};
  return response;
}

std::string deletegroup(std::string guid, std::vector<std::string> groupIds) {
  return sendIds(&Vdra::VdraServiceProxy::ns2__deletegroup, std::move(groupIds), guid);
}

std::string CleanupMyData(std::vector<std::string> productIds, std::string guid) {
  return sendIds(&Vdra::VdraServiceProxy::ns2__CleanupMyData, std::move(productIds), guid);
}

int UpdateTags(std::string guid, std::string prodName, std::vector<std::string> tags) {
  CallFrame call;
  ns2__UpdateTagsReq req;
  req.prodName = prodName;
  req.tags = std::move(tags);
  std::string response;
  return storedReply(call, call.proxy.ns2__UpdateTags(guid, &req, response), response);
}

std::string UpdateProduct(std::string guid, Vdra::VdraProductData product) {
  CallFrame call;
  ns2__ns1_ProdData req = toProductUpdateRequest(product);
  std::string response;
  if (!call.finish(call.proxy.ns2__UpdateProduct(guid, &req, response), "Success\n")) return {};
  return response;
}

Vdra::VdraSearchResult advancedSearch(std::string guid, Vdra::VdraAdvSearchRequest request) {
  CallFrame call;
  ns2__AdvSearchRequest req = toAdvSearchRequest(request);
  ns2__advancedSearchResponse response;
  Vdra::VdraSearchResult result;
  if (!call.finish(call.proxy.ns2__advancedSearch(guid, &req, response), nullptr)) return result;
  result.totalRows = response.getProdDataByNameResult;
  if (response.Results) {
    result.words = toWordCounts(response.WordObjects);
    result.products = toProductRecords(response);
  }
  std::printf(" success \n");
  return result;
}

std::vector<Vdra::VdraGroupRecord> getgroups(std::string guid) {
  CallFrame call;
  ns2__getgroupsResponse response;
  if (!call.finish(call.proxy.ns2__getgroups(guid, response))) return {};
  return toGroupRecords(response);
}

}  // namespace VdraServiceClient
