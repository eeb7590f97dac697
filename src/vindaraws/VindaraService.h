// The declaration of the online service, read by soapcpp2 at build time. It generates the
// client binding (the main program) and the server skeleton (vindara-service) from this one
// file; nothing generated is kept in the source tree.
//
// Wire rules carried by the names: "ns2__" is the prefix ns2 of the service namespace, a single
// "_" is a "-" on the wire (ns2__ns1_ProdData is ns2:ns1-ProdData, prod_image is prod-image).
// Every operation is RPC style with SOAP section 5 encoding; every field element is
// unqualified; an absent record pointer writes no element at all.

//gsoap ns2 service name:       VindaraService
//gsoap ns2 service style:      rpc
//gsoap ns2 service encoding:   encoded
//gsoap ns2 service namespace:  urn:VindaraWebService
//gsoap ns2 service location:   http://127.0.0.1:8090/cgi-bin/varaveravudiv.cgi
//gsoap ns2 schema namespace:   urn:VindaraWebService
//gsoap ns2 schema form:        unqualified

// Every operation is sent with an empty SOAPAction, written as two double quotes.
//gsoap ns2 service method-action: custregister ""
//gsoap ns2 service method-action: custlogin ""
//gsoap ns2 service method-action: resetpass ""
//gsoap ns2 service method-action: forgetpass ""
//gsoap ns2 service method-action: forget ""
//gsoap ns2 service method-action: custmodify ""
//gsoap ns2 service method-action: custstats ""
//gsoap ns2 service method-action: leaderboard ""
//gsoap ns2 service method-action: custlogout ""
//gsoap ns2 service method-action: custEmailInvite ""
//gsoap ns2 service method-action: addgroup ""
//gsoap ns2 service method-action: updategroup ""
//gsoap ns2 service method-action: deletegroup ""
//gsoap ns2 service method-action: getgroups ""
//gsoap ns2 service method-action: getProdDataByName ""
//gsoap ns2 service method-action: getProdData ""
//gsoap ns2 service method-action: advancedSearch ""
//gsoap ns2 service method-action: AddProdData ""
//gsoap ns2 service method-action: CleanupMyData ""
//gsoap ns2 service method-action: UpdateTags ""
//gsoap ns2 service method-action: UpdateProduct ""
//gsoap ns2 service method-action: getTemplateByURL ""
//gsoap ns2 service method-action: AddURLTemplate ""
//gsoap ns2 service method-action: vindping ""

#import "stlvector.h"

// ---- Plain records ----

class ns2__Cust {
 public:
  std::string fname;
  std::string lname;
  std::string country;
  std::string state;
  std::string zip;
  std::string email;
  struct soap* soap;
};

class ns2__EmailInviteRequest {
 public:
  std::string name;
  std::string personalMsg;
  std::string email;
  std::string custGuid;
  struct soap* soap;
};

class ns2__ns1_ProdData {
 public:
  std::string prodName;
  std::string prodDesc;
  std::string prodURL;
  std::string prodPrice;
  std::string dataTpl;
  std::string prodImage;
  std::string prodReview;
  std::string otherData;
  std::string enteredBy;
  std::string dateEntered;
  std::string prodId;
  std::string category;
  std::vector<std::string> tagsv;
  struct soap* soap;
};

class ns2__ns1_UserGroup {
 public:
  std::string gname;
  std::string gid;
  std::vector<std::string> gmembers;
  struct soap* soap;
};

class ns2__MyDataRequest {
 public:
  std::vector<std::string> strVec;
  std::string guid;
  struct soap* soap;
};

class ns2__SearchRequest {
 public:
  std::vector<std::string> strVec;
  std::string orderBy;
  int offSet;
  int rows;
  int newSearch;
  struct soap* soap;
};

class ns2__AdvSearchRequest {
 public:
  std::vector<std::string> users;
  std::vector<std::string> keywords;
  std::vector<std::string> websites;
  std::string timeRange;
  std::string priceFrom;
  std::string priceTo;
  std::string category;
  std::string orderBy;
  int reviewFlag;
  int imageFlag;
  int couponFlag;
  int userFlag;
  int urlFlag;
  int searchFlag;
  int offSet;
  int rows;
  int newSearch;
  struct soap* soap;
};

class ns2__UpdateTagsReq {
 public:
  std::string prodName;
  std::vector<std::string> tags;
  struct soap* soap;
};

class ns2__ns1_UrlTmpl {
 public:
  std::string url;
  std::string urlTmpl;
  struct soap* soap;
};

class ns2__ns1_Word {
 public:
  std::string word;
  int count;
  struct soap* soap;
};

class ns2__ns1_LeadStats {
 public:
  std::string user;
  std::string stats;
  struct soap* soap;
};

// ---- List records: the entries are repeated elements named after the list field ----

class ns2__ArrayOfUserGroups {
 public:
  std::vector<ns2__ns1_UserGroup*> ugv;
  struct soap* soap;
};

class ns2__ArrayOfProdDataObjects {
 public:
  std::vector<ns2__ns1_ProdData*> pdv;
  struct soap* soap;
};

class ns2__ArrayOfWords {
 public:
  std::vector<ns2__ns1_Word*> wv;
  struct soap* soap;
};

class ns2__ArrayOfTemplateObjects {
 public:
  std::vector<ns2__ns1_UrlTmpl*> pdv;
  struct soap* soap;
};

class ns2__ArrayOfLeadStatObjects {
 public:
  std::vector<ns2__ns1_LeadStats*> vls;
  struct soap* soap;
};

class ns2__ArrayOfString {
 public:
  std::vector<std::string> string;
  struct soap* soap;
};

// ---- Responses with more than one field ----

struct ns2__custregisterResponse {
  int loginResult;
  std::string guid;
};

struct ns2__custloginResponse {
  int loginResult;
  std::string guid;
  ns2__Cust* cust;
};

struct ns2__resetpassResponse {
  int loginResult;
  std::string guid;
};

struct ns2__forgetpassResponse {
  int loginResult;
  std::string guid;
};

struct ns2__forgetResponse {
  int result;
  std::string resultStr;
};

struct ns2__custmodifyResponse {
  int result;
  std::string resultStr;
};

struct ns2__custstatsResponse {
  int statResult;
  std::string regUsers;
  std::string onlineUsers;
};

struct ns2__leaderboardResponse {
  int result;
  ns2__ArrayOfLeadStatObjects* Results;
  ns2__ArrayOfString* Errors;
};

struct ns2__getgroupsResponse {
  int result;
  ns2__ArrayOfUserGroups* Results;
  ns2__ArrayOfString* Errors;
};

struct ns2__getProdDataByNameResponse {
  int getProdDataByNameResult;
  ns2__ArrayOfProdDataObjects* Results;
  ns2__ArrayOfString* Errors;
};

struct ns2__getProdDataResponse {
  int getProdDataByNameResult;
  ns2__ArrayOfProdDataObjects* Results;
  ns2__ArrayOfWords* WordObjects;
  ns2__ArrayOfString* Errors;
};

struct ns2__advancedSearchResponse {
  int getProdDataByNameResult;
  ns2__ArrayOfProdDataObjects* Results;
  ns2__ArrayOfWords* WordObjects;
  ns2__ArrayOfString* Errors;
};

struct ns2__getTemplateByURLResponse {
  int getTemplateByURLResult;
  ns2__ArrayOfTemplateObjects* Results;
  ns2__ArrayOfString* Errors;
};

// ---- The 24 operations ----

int ns2__custregister(std::string fname, std::string lname, std::string userid,
                      std::string pwhash, std::string country, std::string state,
                      std::string zip, std::string email,
                      struct ns2__custregisterResponse& response);

int ns2__custlogin(std::string userid, std::string pwhash, int getd,
                   struct ns2__custloginResponse& response);

int ns2__resetpass(std::string userid, std::string pwhash, std::string currentpw_hash,
                   struct ns2__resetpassResponse& response);

int ns2__forgetpass(std::string userid, struct ns2__forgetpassResponse& response);

int ns2__forget(std::string email, int both, struct ns2__forgetResponse& response);

int ns2__custmodify(std::string guid, ns2__Cust* req, struct ns2__custmodifyResponse& response);

int ns2__custstats(std::string userid, struct ns2__custstatsResponse& response);

int ns2__leaderboard(std::string userid, std::string stat_type, std::string limit,
                     struct ns2__leaderboardResponse& response);

int ns2__custlogout(std::string userid, std::string& response);

int ns2__custEmailInvite(ns2__EmailInviteRequest* req, std::string& response);

int ns2__addgroup(std::string guid, ns2__ns1_UserGroup* ug, std::string& response);

int ns2__updategroup(std::string guid, ns2__ns1_UserGroup* ug, std::string& response);

int ns2__deletegroup(ns2__MyDataRequest* req, std::string& response);

int ns2__getgroups(std::string guid, struct ns2__getgroupsResponse& response);

int ns2__getProdDataByName(std::string guid, std::string prodName,
                           struct ns2__getProdDataByNameResponse& response);

int ns2__getProdData(std::string guid, ns2__SearchRequest* req,
                     struct ns2__getProdDataResponse& response);

int ns2__advancedSearch(std::string guid, ns2__AdvSearchRequest* req,
                        struct ns2__advancedSearchResponse& response);

int ns2__AddProdData(std::string pname, std::string pdesc, std::string purl, std::string pprice,
                     std::string guid, std::string datatpl, std::string prod_image,
                     std::string prod_review, std::string other_data, std::string category,
                     std::string tags, std::string imgUrl, std::string& response);

int ns2__CleanupMyData(ns2__MyDataRequest* req, std::string& response);

int ns2__UpdateTags(std::string guid, ns2__UpdateTagsReq* req, std::string& response);

int ns2__UpdateProduct(std::string guid, ns2__ns1_ProdData* req, std::string& response);

int ns2__getTemplateByURL(std::string guid, std::string url,
                          struct ns2__getTemplateByURLResponse& response);

int ns2__AddURLTemplate(std::string url, std::string guid, std::string urltpl,
                        std::string& response);

int ns2__vindping(std::string userid, std::string& response);
