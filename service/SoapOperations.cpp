// The service's 24 operations, called by the generated dispatcher (soap_serve) on a worker
// thread. Each one reads its request, asks the worker's store and fills the response. A request
// that needs a session and names none that is live is answered with the failure form its
// caller expects and never with another customer's data. Database failures become a SOAP
// receiver fault; their details go to the log only.
#include <charconv>
#include <exception>
#include <utility>

#include "detail/PasswordVerifier.h"
#include "detail/ProductFields.h"
#include "detail/SearchQuery.h"
#include "detail/ServiceLog.h"
#include "ServiceStore.h"
#include "detail/SoapServer.h"
#include "soapH.h"
#include "Util/VdraDecimalText.h"

namespace {

using vdrasvc::Customer;
using vdrasvc::ServiceStore;

const char* const kInvalidCredentials = "Invalid credentials,Please try again";
const char* const kInvalidSession = "Invalid session";
const char* const kSuccess = "success";
const char* const kNotFound = "Not found";
constexpr int kDefaultLeaderRows = 10;
constexpr int kMaxLeaderRows = 100;
constexpr int kMaxTemplates = 20;

ServiceStore& storeOf(struct soap* soap) {
  return *static_cast<ServiceStore*>(vdrasvc::SoapServer::workerState(soap));
}

// Runs one operation; turns a failure of the store into a receiver fault.
template <typename Body>
int guarded(struct soap* soap, const char* operation, Body&& body) {
  try {
    return body(storeOf(soap));
  } catch (const vdrasvc::PasswordVerifier::VerifierBusy&) {
    return soap_receiver_fault(soap, "The service is busy, please try again", nullptr);
  } catch (const std::exception& error) {
    vdrasvc::logLine("%s failed: %s", operation, error.what());
    return soap_receiver_fault(soap, "Internal service error", nullptr);
  }
}

std::optional<std::int64_t> parseId(const std::string& text) {
  std::int64_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
  return id;
}

std::vector<std::int64_t> parseIds(const std::vector<std::string>& texts) {
  std::vector<std::int64_t> ids;
  for (const std::string& text : texts) {
    if (auto id = parseId(text)) ids.push_back(*id);
  }
  return ids;
}

// "success" when every named record was acted on, else how many of them were.
std::string countReply(int done, std::size_t asked) {
  if (static_cast<std::size_t>(done) == asked) return kSuccess;
  return "Deleted " + std::to_string(done) + " of " + std::to_string(asked);
}

ns2__ArrayOfString* errors(struct soap* soap, const std::string& text) {
  auto* list = soap_new_ns2__ArrayOfString(soap);
  list->string.push_back(text);
  return list;
}

ns2__Cust* toWire(struct soap* soap, const Customer& customer) {
  auto* cust = soap_new_ns2__Cust(soap);
  cust->fname = customer.profile.fname;
  cust->lname = customer.profile.lname;
  cust->country = customer.profile.country;
  cust->state = customer.profile.state;
  cust->zip = customer.profile.zip;
  cust->email = customer.profile.email;
  return cust;
}

ns2__ArrayOfProdDataObjects* toWire(struct soap* soap, const std::vector<vdrasvc::Product>& products) {
  auto* list = soap_new_ns2__ArrayOfProdDataObjects(soap);
  for (const vdrasvc::Product& product : products) {
    auto* item = soap_new_ns2__ns1_ProdData(soap);
    item->prodName = product.name;
    item->prodDesc = product.description;
    item->prodURL = product.url;
    item->prodPrice = product.price;
    item->dataTpl = VdraServiceClient::encodeDecimalText(product.dataTpl, false);
    // Images travel as the client's byte mode writes them: with the closing zero byte it
    // expects (c_str() holds it).
    item->prodImage =
        product.image.empty()
            ? ""
            : Vdra::decimalTextOf(std::string_view(product.image.c_str(), product.image.size() + 1));
    item->prodReview = product.review;
    item->otherData = product.otherData;
    item->enteredBy = product.owner;
    item->dateEntered = ServiceStore::formatTime(product.createdAt);
    item->prodId = std::to_string(product.id);
    item->category = product.category;
    item->tagsv = product.tags;
    list->pdv.push_back(item);
  }
  return list;
}

ns2__ArrayOfWords* toWire(struct soap* soap, const std::vector<std::pair<std::string, int>>& words) {
  auto* list = soap_new_ns2__ArrayOfWords(soap);
  for (const auto& [word, count] : words) {
    auto* item = soap_new_ns2__ns1_Word(soap);
    item->word = word;
    item->count = count;
    list->wv.push_back(item);
  }
  return list;
}

// The search of advancedSearch and getProdData; -1 and an error for a dead session.
template <typename Response>
int answerSearch(struct soap* soap, ServiceStore& store, const std::string& guid,
                 const vdrasvc::SearchSpec& criteria, Response& response) {
  const std::optional<Customer> caller = store.sessionCustomer(guid);
  if (!caller) {
    response.getProdDataByNameResult = -1;
    response.Errors = errors(soap, kInvalidSession);
    return SOAP_OK;
  }
  const vdrasvc::SearchPage page = store.search(caller->id, criteria);
  response.getProdDataByNameResult = page.total;
  response.Results = toWire(soap, page.products);
  if (!page.words.empty()) response.WordObjects = toWire(soap, page.words);
  return SOAP_OK;
}

// The deletions by a list of ids sent with the session: `remove` takes the caller's rows among
// the ids, and the reply counts what went against what was asked.
int deleteByIds(struct soap* soap, const char* operation, ns2__MyDataRequest* req,
                int (ServiceStore::*remove)(std::int64_t, const std::vector<std::int64_t>&),
                std::string& response) {
  return guarded(soap, operation, [&](ServiceStore& store) {
    const std::optional<Customer> caller = req != nullptr ? store.sessionCustomer(req->guid) : std::nullopt;
    if (!caller) {
      response = kInvalidSession;
    } else {
      response = countReply((store.*remove)(caller->id, parseIds(req->strVec)), req->strVec.size());
    }
    return SOAP_OK;
  });
}

}  // namespace

// ---- accounts ----

int ns2__custregister(struct soap* soap, std::string fname, std::string lname, std::string userid,
                      std::string pwhash, std::string country, std::string state, std::string zip,
                      std::string email, struct ns2__custregisterResponse& response) {
  return guarded(soap, "custregister", [&](ServiceStore& store) {
    auto result = store.registerCustomer(userid, pwhash, {fname, lname, country, state, zip, email});
    if (auto* guid = std::get_if<std::string>(&result)) {
      response.loginResult = 1;
      response.guid = *guid;
    } else {
      response.loginResult = 0;
      response.guid = std::get<vdrasvc::Refusal>(result).reason;
    }
    return SOAP_OK;
  });
}

int ns2__custlogin(struct soap* soap, std::string userid, std::string pwhash, int getd,
                   struct ns2__custloginResponse& response) {
  return guarded(soap, "custlogin", [&](ServiceStore& store) {
    std::optional<Customer> customer;
    std::string guid;
    if (vdrasvc::isGuidText(userid)) {
      // The profile dialog logs in with its live session: answer for that session, open none.
      customer = store.verifySessionLogin(userid, pwhash);
      if (customer) guid = userid;
    } else {
      customer = store.verifyLogin(userid, pwhash);
      if (customer) guid = store.openSession(customer->id);
    }
    if (!customer) {
      response.loginResult = 0;
      response.guid = kInvalidCredentials;
      return SOAP_OK;
    }
    response.loginResult = 1;
    response.guid = guid;
    if (getd == 1) response.cust = toWire(soap, *customer);
    return SOAP_OK;
  });
}

int ns2__resetpass(struct soap* soap, std::string userid, std::string pwhash, std::string currentpw_hash,
                   struct ns2__resetpassResponse& response) {
  return guarded(soap, "resetpass", [&](ServiceStore& store) {
    if (pwhash.empty()) {
      response.loginResult = 0;
      response.guid = "Password is required";
    } else if (store.changePassword(userid, pwhash, currentpw_hash)) {
      response.loginResult = 1;
      response.guid = kSuccess;
    } else {
      response.loginResult = 0;
      response.guid = kInvalidCredentials;
    }
    return SOAP_OK;
  });
}

int ns2__forgetpass(struct soap* soap, std::string userid, struct ns2__forgetpassResponse& response) {
  return guarded(soap, "forgetpass", [&](ServiceStore& store) {
    if (store.loginKnown(userid)) {
      vdrasvc::logLine("password reminder asked for a registered user id; no mail is sent");
      response.loginResult = 1;
      response.guid = kSuccess;
    } else {
      response.loginResult = 0;
      response.guid = "User id is not registered";
    }
    return SOAP_OK;
  });
}

int ns2__forget(struct soap* soap, std::string email, int /*both*/, struct ns2__forgetResponse& response) {
  return guarded(soap, "forget", [&](ServiceStore& store) {
    if (store.emailKnown(email)) {
      vdrasvc::logLine("password reminder asked for a registered e-mail address; no mail is sent");
      response.result = 1;
      response.resultStr = kSuccess;
    } else {
      response.result = 0;
      response.resultStr = "Email address is not registered";
    }
    return SOAP_OK;
  });
}

int ns2__custmodify(struct soap* soap, std::string guid, ns2__Cust* req,
                    struct ns2__custmodifyResponse& response) {
  return guarded(soap, "custmodify", [&](ServiceStore& store) {
    const std::optional<Customer> customer = store.sessionCustomer(guid);
    response.result = 0;
    if (!customer) {
      response.resultStr = kInvalidSession;
    } else if (req == nullptr) {
      response.resultStr = "Customer data is missing";
    } else if (!store.updateProfile(
                   customer->id, {req->fname, req->lname, req->country, req->state, req->zip, req->email})) {
      response.resultStr = "A field of the profile is too long";
    } else {
      response.result = 1;
      response.resultStr = kSuccess;
    }
    return SOAP_OK;
  });
}

int ns2__custlogout(struct soap* soap, std::string userid, std::string& response) {
  return guarded(soap, "custlogout", [&](ServiceStore& store) {
    response = store.closeSession(userid) ? kSuccess : kInvalidSession;
    return SOAP_OK;
  });
}

int ns2__custEmailInvite(struct soap* soap, ns2__EmailInviteRequest* req, std::string& response) {
  return guarded(soap, "custEmailInvite", [&](ServiceStore& store) {
    if (req == nullptr || !store.sessionCustomer(req->custGuid)) {
      response = kInvalidSession;
    } else {
      response = "This service sends no mail";
    }
    return SOAP_OK;
  });
}

// ---- statistics and keep-alive ----

int ns2__vindping(struct soap* soap, std::string userid, std::string& response) {
  return guarded(soap, "vindping", [&](ServiceStore& store) {
    if (!userid.empty()) store.touchSession(userid);
    response = "ok";
    return SOAP_OK;
  });
}

int ns2__custstats(struct soap* soap, std::string /*userid*/, struct ns2__custstatsResponse& response) {
  return guarded(soap, "custstats", [&](ServiceStore& store) {
    response.statResult = 1;
    response.regUsers = std::to_string(store.registeredCustomers());
    response.onlineUsers = std::to_string(store.onlineCustomers());
    return SOAP_OK;
  });
}

int ns2__leaderboard(struct soap* soap, std::string /*userid*/, std::string stat_type, std::string limit,
                     struct ns2__leaderboardResponse& response) {
  return guarded(soap, "leaderboard", [&](ServiceStore& store) {
    if (!stat_type.empty() && stat_type != "PRODUCTS") {
      response.result = 0;
      response.Errors = errors(soap, "Unknown statistic");
      return SOAP_OK;
    }
    int rows = kDefaultLeaderRows;
    int asked = 0;
    auto [end, ec] = std::from_chars(limit.data(), limit.data() + limit.size(), asked);
    if (ec == std::errc() && end == limit.data() + limit.size() && asked > 0) {
      rows = std::min(asked, kMaxLeaderRows);
    }
    response.result = 1;
    response.Results = soap_new_ns2__ArrayOfLeadStatObjects(soap);
    for (const vdrasvc::LeaderRow& row : store.leaderboard(rows)) {
      auto* item = soap_new_ns2__ns1_LeadStats(soap);
      item->user = row.user;
      item->stats = std::to_string(row.products);
      response.Results->vls.push_back(item);
    }
    return SOAP_OK;
  });
}

// ---- groups ----

int ns2__addgroup(struct soap* soap, std::string guid, ns2__ns1_UserGroup* ug, std::string& response) {
  return guarded(soap, "addgroup", [&](ServiceStore& store) {
    const std::optional<Customer> caller = store.sessionCustomer(guid);
    if (!caller) {
      response = kInvalidSession;
    } else if (ug == nullptr) {
      response = "Group is missing";
    } else {
      auto result = store.addGroup(caller->id, ug->gname, ug->gmembers);
      if (auto* id = std::get_if<std::int64_t>(&result)) {
        response = std::to_string(*id);  // the group id the service issued
      } else {
        response = std::get<vdrasvc::Refusal>(result).reason;
      }
    }
    return SOAP_OK;
  });
}

int ns2__updategroup(struct soap* soap, std::string guid, ns2__ns1_UserGroup* ug, std::string& response) {
  return guarded(soap, "updategroup", [&](ServiceStore& store) {
    const std::optional<Customer> caller = store.sessionCustomer(guid);
    const std::optional<std::int64_t> id = ug != nullptr ? parseId(ug->gid) : std::nullopt;
    if (!caller) {
      response = kInvalidSession;
    } else if (!id) {
      response = kNotFound;
    } else {
      auto result = store.updateGroup(caller->id, *id, ug->gname, ug->gmembers);
      if (auto* updated = std::get_if<bool>(&result)) {
        response = *updated ? kSuccess : kNotFound;
      } else {
        response = std::get<vdrasvc::Refusal>(result).reason;
      }
    }
    return SOAP_OK;
  });
}

int ns2__deletegroup(struct soap* soap, ns2__MyDataRequest* req, std::string& response) {
  return deleteByIds(soap, "deletegroup", req, &ServiceStore::deleteGroups, response);
}

int ns2__getgroups(struct soap* soap, std::string guid, struct ns2__getgroupsResponse& response) {
  return guarded(soap, "getgroups", [&](ServiceStore& store) {
    const std::optional<Customer> caller = store.sessionCustomer(guid);
    if (!caller) {
      response.result = 0;
      response.Errors = errors(soap, kInvalidSession);
      return SOAP_OK;
    }
    const std::vector<vdrasvc::Group> groups = store.groups(caller->id);
    response.result = static_cast<int>(groups.size());
    response.Results = soap_new_ns2__ArrayOfUserGroups(soap);
    for (const vdrasvc::Group& group : groups) {
      auto* item = soap_new_ns2__ns1_UserGroup(soap);
      item->gname = group.name;
      item->gid = std::to_string(group.id);
      item->gmembers = group.members;
      response.Results->ugv.push_back(item);
    }
    return SOAP_OK;
  });
}

// ---- products ----

int ns2__AddProdData(struct soap* soap, std::string pname, std::string pdesc, std::string purl,
                     std::string pprice, std::string guid, std::string datatpl, std::string prod_image,
                     std::string prod_review, std::string other_data, std::string category, std::string tags,
                     std::string imgUrl, std::string& response) {
  return guarded(soap, "AddProdData", [&](ServiceStore& store) {
    const std::optional<Customer> caller = store.sessionCustomer(guid);
    if (!caller) {
      response = kInvalidSession;
      return SOAP_OK;
    }
    vdrasvc::NewProduct product;
    // The client doubles every single quote of these; of the review and the other data only
    // when they are longer than two characters, so only such texts arrive doubled.
    product.name = vdrasvc::undoubleQuotes(pname);
    product.description = vdrasvc::undoubleQuotes(pdesc);
    product.price = vdrasvc::undoubleQuotes(pprice);
    product.category = vdrasvc::undoubleQuotes(category);
    product.review = prod_review.size() > 2 ? vdrasvc::undoubleQuotes(prod_review) : prod_review;
    product.otherData = other_data.size() > 2 ? vdrasvc::undoubleQuotes(other_data) : other_data;
    product.url = std::move(purl);
    product.tags = std::move(tags);
    product.imageUrl = std::move(imgUrl);
    // The decimal texts are the request's largest parts: each goes as soon as it is decoded.
    product.dataTpl = VdraServiceClient::decodeDecimalText(std::exchange(datatpl, {}));
    product.image = VdraServiceClient::decodeDecimalText(std::exchange(prod_image, {}));
    // Byte mode ends every image with a zero byte that is not part of the picture.
    if (!product.image.empty() && product.image.back() == '\0') product.image.pop_back();
    if (product.name.empty()) {
      response = "Product name is required";
      return SOAP_OK;
    }
    response = std::to_string(store.addProduct(caller->id, product));
    return SOAP_OK;
  });
}

int ns2__UpdateProduct(struct soap* soap, std::string guid, ns2__ns1_ProdData* req, std::string& response) {
  return guarded(soap, "UpdateProduct", [&](ServiceStore& store) {
    const std::optional<Customer> caller = store.sessionCustomer(guid);
    const std::optional<std::int64_t> id = req != nullptr ? parseId(req->prodId) : std::nullopt;
    if (!caller) {
      response = kInvalidSession;
    } else if (!id || req->prodName.empty()) {
      response = kNotFound;
    } else {
      response = store.updateProduct(caller->id, *id, req->prodName, req->prodDesc, req->prodPrice)
                     ? kSuccess
                     : kNotFound;
    }
    return SOAP_OK;
  });
}

int ns2__UpdateTags(struct soap* soap, std::string guid, ns2__UpdateTagsReq* req, std::string& response) {
  return guarded(soap, "UpdateTags", [&](ServiceStore& store) {
    const std::optional<Customer> caller = store.sessionCustomer(guid);
    if (!caller) {
      response = kInvalidSession;
    } else if (req == nullptr) {
      response = kNotFound;
    } else {
      response = store.addTags(caller->id, req->prodName, req->tags) > 0 ? kSuccess : kNotFound;
    }
    return SOAP_OK;
  });
}

int ns2__CleanupMyData(struct soap* soap, ns2__MyDataRequest* req, std::string& response) {
  return deleteByIds(soap, "CleanupMyData", req, &ServiceStore::deleteProducts, response);
}

int ns2__advancedSearch(struct soap* soap, std::string guid, ns2__AdvSearchRequest* req,
                        struct ns2__advancedSearchResponse& response) {
  return guarded(soap, "advancedSearch", [&](ServiceStore& store) {
    if (req == nullptr) {
      response.getProdDataByNameResult = -1;
      response.Errors = errors(soap, "Search request is missing");
      return SOAP_OK;
    }
    vdrasvc::SearchSpec criteria;
    criteria.keywords = req->keywords;
    criteria.users = req->users;
    criteria.websites = req->websites;
    criteria.reviewFlag = req->reviewFlag;
    criteria.imageFlag = req->imageFlag;
    criteria.couponFlag = req->couponFlag;
    criteria.userFlag = req->userFlag;
    criteria.urlFlag = req->urlFlag;
    criteria.searchFlag = req->searchFlag;
    criteria.timeRange = req->timeRange;
    criteria.priceFrom = req->priceFrom;
    criteria.priceTo = req->priceTo;
    criteria.category = req->category;
    criteria.orderBy = req->orderBy;
    criteria.offSet = req->offSet;
    criteria.rows = req->rows;
    // Word counts feed the refine panel, which only a new search rebuilds.
    criteria.withWords = req->newSearch != 0;
    return answerSearch(soap, store, guid, criteria, response);
  });
}

int ns2__getProdData(struct soap* soap, std::string guid, ns2__SearchRequest* req,
                     struct ns2__getProdDataResponse& response) {
  return guarded(soap, "getProdData", [&](ServiceStore& store) {
    vdrasvc::SearchSpec criteria;
    if (req != nullptr) {
      criteria.keywords = req->strVec;
      criteria.orderBy = req->orderBy;
      criteria.offSet = req->offSet;
      criteria.rows = req->rows;
      criteria.withWords = req->newSearch != 0;
    }
    return answerSearch(soap, store, guid, criteria, response);
  });
}

int ns2__getProdDataByName(struct soap* soap, std::string guid, std::string prodName,
                           struct ns2__getProdDataByNameResponse& response) {
  return guarded(soap, "getProdDataByName", [&](ServiceStore& store) {
    if (!store.sessionCustomer(guid)) {
      response.getProdDataByNameResult = -1;
      response.Errors = errors(soap, kInvalidSession);
      return SOAP_OK;
    }
    const std::vector<vdrasvc::Product> products = store.productsByName(prodName, ServiceStore::kMaxRows);
    response.getProdDataByNameResult = static_cast<int>(products.size());
    response.Results = toWire(soap, products);
    return SOAP_OK;
  });
}

// ---- templates ----

int ns2__getTemplateByURL(struct soap* soap, std::string guid, std::string url,
                          struct ns2__getTemplateByURLResponse& response) {
  return guarded(soap, "getTemplateByURL", [&](ServiceStore& store) {
    if (!store.sessionCustomer(guid)) {
      response.getTemplateByURLResult = 0;
      response.Errors = errors(soap, kInvalidSession);
      return SOAP_OK;
    }
    const std::vector<vdrasvc::UrlTemplate> templates = store.templatesFor(url, kMaxTemplates);
    response.getTemplateByURLResult = static_cast<int>(templates.size());
    response.Results = soap_new_ns2__ArrayOfTemplateObjects(soap);
    for (const vdrasvc::UrlTemplate& tmpl : templates) {
      auto* item = soap_new_ns2__ns1_UrlTmpl(soap);
      item->url = tmpl.url;
      item->urlTmpl = VdraServiceClient::encodeDecimalText(tmpl.tmpl, false);
      response.Results->pdv.push_back(item);
    }
    return SOAP_OK;
  });
}

int ns2__AddURLTemplate(struct soap* soap, std::string url, std::string guid, std::string urltpl,
                        std::string& response) {
  return guarded(soap, "AddURLTemplate", [&](ServiceStore& store) {
    const std::optional<Customer> caller = store.sessionCustomer(guid);
    if (!caller) {
      response = kInvalidSession;
      return SOAP_OK;
    }
    std::string tmpl = VdraServiceClient::decodeDecimalText(urltpl);
    // Text mode stops at the first zero byte; so does the stored template.
    tmpl.resize(std::min(tmpl.size(), tmpl.find('\0')));
    if (url.empty() || tmpl.empty()) {
      response = "Address and template are required";
      return SOAP_OK;
    }
    store.addTemplate(caller->id, url, tmpl);
    response = kSuccess;
    return SOAP_OK;
  });
}
