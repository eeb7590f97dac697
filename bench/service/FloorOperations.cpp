// The transport floor: the service's 24 operations answered with constants, no database. The
// benchmark serves these with the same runtime and worker pool as vindara-service.
#include "soapH.h"

namespace {

ns2__ArrayOfProdDataObjects* constantProducts(struct soap* soap) {
  auto* list = soap_new_ns2__ArrayOfProdDataObjects(soap);
  for (int i = 0; i < 20; ++i) {
    auto* item = soap_new_ns2__ns1_ProdData(soap);
    item->prodName = "red kettle " + std::to_string(i);
    item->prodDesc = "a constant description";
    item->prodURL = "http://shop.example/item";
    item->prodPrice = "12.50";
    item->enteredBy = "bench";
    item->dateEntered = "2024-01-01 00:00:00";
    item->prodId = std::to_string(i + 1);
    list->pdv.push_back(item);
  }
  return list;
}

}  // namespace

int ns2__vindping(struct soap*, std::string, std::string& response) {
  response = "ok";
  return SOAP_OK;
}

int ns2__advancedSearch(struct soap* soap, std::string, ns2__AdvSearchRequest*,
                        struct ns2__advancedSearchResponse& response) {
  response.getProdDataByNameResult = 20;
  response.Results = constantProducts(soap);
  return SOAP_OK;
}

// The others are not measured.
#define VDRA_UNUSED(...) \
  { return soap_receiver_fault(soap, "not served", nullptr); }
int ns2__custregister(
    struct soap* soap, std::string, std::string, std::string, std::string, std::string, std::string,
    std::string, std::string,
    struct ns2__custregisterResponse&) VDRA_UNUSED() int ns2__custlogin(struct soap* soap, std::string,
                                                                        std::string, int,
                                                                        struct ns2__custloginResponse&)
    VDRA_UNUSED() int ns2__resetpass(
        struct soap* soap, std::string, std::string, std::string,
        struct ns2__resetpassResponse&) VDRA_UNUSED() int ns2__forgetpass(struct soap* soap, std::string,
                                                                          struct ns2__forgetpassResponse&)
        VDRA_UNUSED() int ns2__forget(
            struct soap* soap, std::string, int,
            struct ns2__forgetResponse&) VDRA_UNUSED() int ns2__custmodify(struct soap* soap, std::string,
                                                                           ns2__Cust*,
                                                                           struct ns2__custmodifyResponse&)
            VDRA_UNUSED() int ns2__custstats(struct soap* soap, std::string, struct ns2__custstatsResponse&)
                VDRA_UNUSED() int ns2__leaderboard(struct soap* soap, std::string, std::string, std::string,
                                                   struct ns2__leaderboardResponse&)
                    VDRA_UNUSED() int ns2__custlogout(struct soap* soap, std::string, std::string&)
                        VDRA_UNUSED() int ns2__custEmailInvite(
                            struct soap* soap, ns2__EmailInviteRequest*,
                            std::string&) VDRA_UNUSED() int ns2__addgroup(struct soap* soap, std::string,
                                                                          ns2__ns1_UserGroup*, std::string&)
                            VDRA_UNUSED() int ns2__updategroup(
                                struct soap* soap, std::string, ns2__ns1_UserGroup*,
                                std::string&) VDRA_UNUSED() int ns2__deletegroup(struct soap* soap,
                                                                                 ns2__MyDataRequest*,
                                                                                 std::string&)
                                VDRA_UNUSED() int ns2__getgroups(struct soap* soap, std::string,
                                                                 struct ns2__getgroupsResponse&)
                                    VDRA_UNUSED() int ns2__getProdDataByName(
                                        struct soap* soap, std::string, std::string,
                                        struct ns2__getProdDataByNameResponse&)
                                        VDRA_UNUSED() int ns2__getProdData(struct soap* soap, std::string,
                                                                           ns2__SearchRequest*,
                                                                           struct ns2__getProdDataResponse&)
                                            VDRA_UNUSED() int ns2__AddProdData(struct soap* soap, std::string,
                                                                               std::string, std::string,
                                                                               std::string, std::string,
                                                                               std::string, std::string,
                                                                               std::string, std::string,
                                                                               std::string, std::string,
                                                                               std::string, std::string&)
                                                VDRA_UNUSED() int ns2__CleanupMyData(struct soap* soap,
                                                                                     ns2__MyDataRequest*,
                                                                                     std::string&)
                                                    VDRA_UNUSED() int ns2__UpdateTags(struct soap* soap,
                                                                                      std::string,
                                                                                      ns2__UpdateTagsReq*,
                                                                                      std::string&)
                                                        VDRA_UNUSED() int ns2__UpdateProduct(
                                                            struct soap* soap, std::string,
                                                            ns2__ns1_ProdData*, std::string&)
                                                            VDRA_UNUSED() int ns2__getTemplateByURL(
                                                                struct soap* soap, std::string, std::string,
                                                                struct ns2__getTemplateByURLResponse&)
                                                                VDRA_UNUSED() int ns2__AddURLTemplate(
                                                                    struct soap* soap, std::string,
                                                                    std::string, std::string, std::string&)
                                                                    VDRA_UNUSED()
