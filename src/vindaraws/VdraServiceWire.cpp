#include "vindaraws/detail/VdraServiceWire.h"

#include <cstring>

#include "platform/core/Settings.h"
#include "soapH.h"

namespace VdraServiceWire {
namespace {

constexpr const char* kServiceNamespace = "urn:VindaraWebService";

// How the receive step reads one response type: its element name and the generated reader.
template <class Response>
struct ResponseType;

#define VDRA_RESPONSE_TYPE(op)                                                                            \
  template <>                                                                                             \
  struct ResponseType<ns2__##op##Response> {                                                              \
    static constexpr const char* kName = #op "Response";                                                  \
    static constexpr const char* kTag = "ns2:" #op "Response";                                            \
    static void reset(struct soap* s, ns2__##op##Response* r) { soap_default_ns2__##op##Response(s, r); } \
    static void read(struct soap* s, ns2__##op##Response* r) {                                            \
      soap_get_ns2__##op##Response(s, r, kTag, nullptr);                                                  \
    }                                                                                                     \
  };

VDRA_RESPONSE_TYPE(custregister)
VDRA_RESPONSE_TYPE(custlogin)
VDRA_RESPONSE_TYPE(resetpass)
VDRA_RESPONSE_TYPE(forgetpass)
VDRA_RESPONSE_TYPE(forget)
VDRA_RESPONSE_TYPE(custmodify)
VDRA_RESPONSE_TYPE(custstats)
VDRA_RESPONSE_TYPE(leaderboard)
VDRA_RESPONSE_TYPE(custlogout)
VDRA_RESPONSE_TYPE(custEmailInvite)
VDRA_RESPONSE_TYPE(addgroup)
VDRA_RESPONSE_TYPE(updategroup)
VDRA_RESPONSE_TYPE(deletegroup)
VDRA_RESPONSE_TYPE(getgroups)
VDRA_RESPONSE_TYPE(getProdDataByName)
VDRA_RESPONSE_TYPE(getProdData)
VDRA_RESPONSE_TYPE(advancedSearch)
VDRA_RESPONSE_TYPE(AddProdData)
VDRA_RESPONSE_TYPE(CleanupMyData)
VDRA_RESPONSE_TYPE(UpdateTags)
VDRA_RESPONSE_TYPE(UpdateProduct)
VDRA_RESPONSE_TYPE(getTemplateByURL)
VDRA_RESPONSE_TYPE(AddURLTemplate)
VDRA_RESPONSE_TYPE(vindping)

#undef VDRA_RESPONSE_TYPE

// Whether the element that comes next is `name` in the service's namespace, compared exactly
// (the runtime's own matching ignores letter case). Reads the start tag ahead.
bool nextElementIs(struct soap* s, const char* name) {
  if (soap_peek_element(s) != SOAP_OK) return false;
  const char* colon = std::strchr(s->tag, ':');
  const char* local = colon ? colon + 1 : s->tag;
  const char* ns = soap_current_namespace_tag(s, s->tag);
  return std::strcmp(local, name) == 0 && ns && std::strcmp(ns, kServiceNamespace) == 0;
}

// Reads the response of the request just sent. The runtime's generated readers take any
// element as the response; this step checks the element itself. (Fields are matched by local
// name through the tag matching of VdraSoapContext.cpp.)
template <class Response>
int receive(struct soap* s, Response& response) {
  using Type = ResponseType<Response>;
  Type::reset(s, &response);
  if (soap_begin_recv(s) || soap_envelope_begin_in(s) || soap_recv_header(s) || soap_body_begin_in(s)) {
    return soap_closesock(s);
  }
  if (soap_recv_fault(s, 1)) return s->error;  // a Body that holds a fault
  if (!nextElementIs(s, Type::kName)) {
    if (s->error == SOAP_OK) s->error = SOAP_TAG_MISMATCH;
    return soap_recv_fault(s, 0);
  }
  Type::read(s, &response);
  if (s->error) return soap_recv_fault(s, 0);
  if (soap_body_end_in(s) || soap_envelope_end_in(s) || soap_end_recv(s)) return soap_closesock(s);
  return soap_closesock(s);
}

// Sends with `send` (one of the generated senders) and reads the response record.
template <class Response, class Send>
int exchange(struct soap* s, const char* endpoint, const char* action, Send send, Response& response) {
  const std::string fallback =
      endpoint ? std::string() : platform::setting(platform::Setting::ServiceEndpoint);
  if (send(s, endpoint ? endpoint : fallback.c_str(), action ? action : "")) return s->error;
  return receive(s, response);
}

// The same for the operations whose response is one text: the output is emptied once the
// request is sent and receives the field only when the whole response was read.
template <class Response, class Send>
int exchangeText(struct soap* s, const char* endpoint, const char* action, Send send, std::string& output) {
  const std::string fallback =
      endpoint ? std::string() : platform::setting(platform::Setting::ServiceEndpoint);
  if (send(s, endpoint ? endpoint : fallback.c_str(), action ? action : "")) return s->error;
  output.clear();
  Response response;
  const int status = receive(s, response);
  if (status == SOAP_OK) output = response.response;
  return status;
}

}  // namespace

int custregister(struct soap* soap, const char* endpoint, const char* action, const std::string& fname,
                 const std::string& lname, const std::string& userid, const std::string& pwhash,
                 const std::string& country, const std::string& state, const std::string& zip,
                 const std::string& email, ns2__custregisterResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__custregister(s, e, a, fname, lname, userid, pwhash, country, state, zip, email);
      },
      response);
}

int custlogin(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
              const std::string& pwhash, int getd, ns2__custloginResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__custlogin(s, e, a, userid, pwhash, getd);
      },
      response);
}

int resetpass(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
              const std::string& pwhash, const std::string& currentpw_hash,
              ns2__resetpassResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__resetpass(s, e, a, userid, pwhash, currentpw_hash);
      },
      response);
}

int forgetpass(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
               ns2__forgetpassResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__forgetpass(s, e, a, userid);
      },
      response);
}

int forget(struct soap* soap, const char* endpoint, const char* action, const std::string& email, int both,
           ns2__forgetResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__forget(s, e, a, email, both);
      },
      response);
}

int custmodify(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
               ns2__Cust* req, ns2__custmodifyResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__custmodify(s, e, a, guid, req);
      },
      response);
}

int custstats(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
              ns2__custstatsResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) { return soap_send_ns2__custstats(s, e, a, userid); },
      response);
}

int leaderboard(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
                const std::string& stat_type, const std::string& limit, ns2__leaderboardResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__leaderboard(s, e, a, userid, stat_type, limit);
      },
      response);
}

int custlogout(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
               std::string& response) {
  return exchangeText<ns2__custlogoutResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__custlogout(s, e, a, userid);
      },
      response);
}

int custEmailInvite(struct soap* soap, const char* endpoint, const char* action, ns2__EmailInviteRequest* req,
                    std::string& response) {
  return exchangeText<ns2__custEmailInviteResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__custEmailInvite(s, e, a, req);
      },
      response);
}

int addgroup(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
             ns2__ns1_UserGroup* ug, std::string& response) {
  return exchangeText<ns2__addgroupResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__addgroup(s, e, a, guid, ug);
      },
      response);
}

int updategroup(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                ns2__ns1_UserGroup* ug, std::string& response) {
  return exchangeText<ns2__updategroupResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__updategroup(s, e, a, guid, ug);
      },
      response);
}

int deletegroup(struct soap* soap, const char* endpoint, const char* action, ns2__MyDataRequest* req,
                std::string& response) {
  return exchangeText<ns2__deletegroupResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) { return soap_send_ns2__deletegroup(s, e, a, req); },
      response);
}

int getgroups(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
              ns2__getgroupsResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) { return soap_send_ns2__getgroups(s, e, a, guid); },
      response);
}

int getProdDataByName(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                      const std::string& prodName, ns2__getProdDataByNameResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__getProdDataByName(s, e, a, guid, prodName);
      },
      response);
}

int getProdData(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                ns2__SearchRequest* req, ns2__getProdDataResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__getProdData(s, e, a, guid, req);
      },
      response);
}

int advancedSearch(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                   ns2__AdvSearchRequest* req, ns2__advancedSearchResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__advancedSearch(s, e, a, guid, req);
      },
      response);
}

int AddProdData(struct soap* soap, const char* endpoint, const char* action, const std::string& pname,
                const std::string& pdesc, const std::string& purl, const std::string& pprice,
                const std::string& guid, const std::string& datatpl, const std::string& prod_image,
                const std::string& prod_review, const std::string& other_data, const std::string& category,
                const std::string& tags, const std::string& imgUrl, std::string& response) {
  return exchangeText<ns2__AddProdDataResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__AddProdData(s, e, a, pname, pdesc, purl, pprice, guid, datatpl, prod_image,
                                          prod_review, other_data, category, tags, imgUrl);
      },
      response);
}

int CleanupMyData(struct soap* soap, const char* endpoint, const char* action, ns2__MyDataRequest* req,
                  std::string& response) {
  return exchangeText<ns2__CleanupMyDataResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__CleanupMyData(s, e, a, req);
      },
      response);
}

int UpdateTags(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
               ns2__UpdateTagsReq* req, std::string& response) {
  return exchangeText<ns2__UpdateTagsResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__UpdateTags(s, e, a, guid, req);
      },
      response);
}

int UpdateProduct(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                  ns2__ns1_ProdData* req, std::string& response) {
  return exchangeText<ns2__UpdateProductResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__UpdateProduct(s, e, a, guid, req);
      },
      response);
}

int getTemplateByURL(struct soap* soap, const char* endpoint, const char* action, const std::string& guid,
                     const std::string& url, ns2__getTemplateByURLResponse& response) {
  return exchange(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__getTemplateByURL(s, e, a, guid, url);
      },
      response);
}

int AddURLTemplate(struct soap* soap, const char* endpoint, const char* action, const std::string& url,
                   const std::string& guid, const std::string& urltpl, std::string& response) {
  return exchangeText<ns2__AddURLTemplateResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) {
        return soap_send_ns2__AddURLTemplate(s, e, a, url, guid, urltpl);
      },
      response);
}

int vindping(struct soap* soap, const char* endpoint, const char* action, const std::string& userid,
             std::string& response) {
  return exchangeText<ns2__vindpingResponse>(
      soap, endpoint, action,
      [&](struct soap* s, const char* e, const char* a) { return soap_send_ns2__vindping(s, e, a, userid); },
      response);
}

}  // namespace VdraServiceWire
