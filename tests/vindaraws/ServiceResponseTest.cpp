// How the client reads what the service answers: responses in every form the service may use,
// faults and transport failures, and the conversion into the program's records.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ServiceTestSupport.h"
#include "soapH.h"
#include "vindaraws/VdraServiceClient.h"
#include "vindaraws/detail/VdraServiceProxy.h"

using namespace testing_support;

namespace {

class ServiceResponse : public testing::Test {
 protected:
  ServiceResponse() : endpoint_(server_.url()) {}

  void answer(const std::string& body) { server_.setResponse(httpResponse(soapEnvelope(body))); }

  RecordingServer server_;
  ScopedEndpoint endpoint_;
};

struct LoginCase {
  const char* name;
  std::string http;  // the whole HTTP response
  bool succeeds;
  int loginResult;
  const char* guid;
  const char* fname;  // null: no customer
};

const char* const kSoap12 =
    "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:rpc=\"http://www.w3.org/2003/05/soap-rpc\"><env:Body>"
    "<v:custloginResponse xmlns:v=\"urn:VindaraWebService\"><rpc:result>loginResult</rpc:result>"
    "<loginResult>1</loginResult><guid>G12</guid></v:custloginResponse></env:Body></env:Envelope>";

const LoginCase kLoginCases[] = {
    {"plain",
     httpResponse(soapEnvelope("<ns2:custloginResponse><loginResult>1</loginResult><guid>G</guid>"
                               "<cust><fname>F</fname></cust></ns2:custloginResponse>")),
     true, 1, "G", "F"},
    {"other order and unknown elements",
     httpResponse(soapEnvelope("<ns2:custloginResponse><x><deep>1</deep></x><guid>G</guid>"
                               "<more/><loginResult>3</loginResult></ns2:custloginResponse>")),
     true, 3, "G", nullptr},
    {"prefixed unknown elements",
     httpResponse(soapEnvelope("<ns2:custloginResponse><h:x xmlns:h=\"urn:h\"><h:y/></h:x>"
                               "<ns2:more>1</ns2:more><loginResult>2</loginResult>"
                               "</ns2:custloginResponse>")),
     true, 2, "", nullptr},
    {"field in the envelope namespace",
     httpResponse(soapEnvelope("<ns2:custloginResponse><SOAP-ENV:guid>G</SOAP-ENV:guid>"
                               "</ns2:custloginResponse>")),
     false, 0, "", nullptr},
    {"int out of range",
     httpResponse(soapEnvelope("<ns2:custloginResponse><loginResult>2147483648</loginResult>"
                               "</ns2:custloginResponse>")),
     false, 0, "", nullptr},
    {"missing fields", httpResponse(soapEnvelope("<ns2:custloginResponse/>")), true, 0, "", nullptr},
    {"prefixed fields",
     httpResponse(soapEnvelope("<ns2:custloginResponse><ns2:loginResult>1</ns2:loginResult>"
                               "<ns2:guid>G</ns2:guid><ns2:cust><ns2:fname>F</ns2:fname>"
                               "</ns2:cust></ns2:custloginResponse>")),
     true, 1, "G", "F"},
    {"default namespace",
     httpResponse(soapEnvelope("<custloginResponse xmlns=\"urn:VindaraWebService\">"
                               "<loginResult>1</loginResult><guid>G</guid></custloginResponse>")),
     true, 1, "G", nullptr},
    {"multi-references",
     httpResponse(soapEnvelope("<ns2:custloginResponse><loginResult>1</loginResult><guid href=\"#g\"/>"
                               "<cust href=\"#c\"/></ns2:custloginResponse>"
                               "<s id=\"g\" xsi:type=\"xsd:string\">GR</s>"
                               "<multiRef id=\"c\" xsi:type=\"ns2:Cust\"><fname>FR</fname></multiRef>")),
     true, 1, "GR", "FR"},
    {"first of two same fields",
     httpResponse(soapEnvelope("<ns2:custloginResponse><guid>A</guid><guid>B</guid>"
                               "<loginResult> 1 </loginResult></ns2:custloginResponse>")),
     true, 1, "A", nullptr},
    {"SOAP 1.2", httpResponse(kSoap12), true, 1, "G12", nullptr},
    {"fault",
     httpResponse(soapEnvelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                               "<faultstring>down</faultstring></SOAP-ENV:Fault>"),
                  "500 Internal Server Error"),
     false, 0, "", nullptr},
    {"wrong letter case",
     httpResponse(soapEnvelope("<ns2:CustloginResponse><loginResult>1</loginResult>"
                               "</ns2:CustloginResponse>")),
     false, 0, "", nullptr},
    {"wrong namespace",
     httpResponse(soapEnvelope("<o:custloginResponse xmlns:o=\"urn:Other\"><loginResult>1"
                               "</loginResult></o:custloginResponse>")),
     false, 0, "", nullptr},
    {"another operation's response",
     httpResponse(soapEnvelope("<ns2:custlogoutResponse><response>ok</response>"
                               "</ns2:custlogoutResponse>")),
     false, 0, "", nullptr},
    {"not a number",
     httpResponse(soapEnvelope("<ns2:custloginResponse><loginResult>1x"
                               "</loginResult></ns2:custloginResponse>")),
     false, 0, "", nullptr},
    {"header that must be understood",
     httpResponse("<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                  "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                  "xmlns:ns2=\"urn:VindaraWebService\"><SOAP-ENV:Header><h:x xmlns:h=\"urn:h\" "
                  "SOAP-ENV:mustUnderstand=\"1\">1</h:x></SOAP-ENV:Header><SOAP-ENV:Body>"
                  "<ns2:custloginResponse><loginResult>1</loginResult></ns2:custloginResponse>"
                  "</SOAP-ENV:Body></SOAP-ENV:Envelope>"),
     false, 0, "", nullptr},
    {"no envelope", httpResponse("<?xml version=\"1.0\"?><html><body>hi</body></html>"), false, 0, "",
     nullptr},
    {"HTTP 404", httpResponse("not here", "404 Not Found"), false, 0, "", nullptr},
};

TEST_F(ServiceResponse, LoginResponsesInEveryForm) {
  testing::internal::CaptureStderr();
  for (const LoginCase& c : kLoginCases) {
    server_.setResponse(c.http);
    Vdra::VdraServiceProxy proxy(server_.url());
    ns2__custloginResponse response;
    const int status = proxy.ns2__custlogin("u", "h", 1, response);
    EXPECT_EQ(status == SOAP_OK, c.succeeds) << c.name << ": status " << status;
    EXPECT_EQ(response.loginResult, c.loginResult) << c.name;
    EXPECT_EQ(response.guid, c.guid) << c.name;
    EXPECT_EQ(response.cust != nullptr, c.fname != nullptr) << c.name;
    if (c.fname && response.cust) {
      EXPECT_EQ(response.cust->fname, c.fname) << c.name;
    }
  }
  testing::internal::GetCapturedStderr();
}

TEST_F(ServiceResponse, FaultIsReportedWithItsCodeAndStringOnStandardError) {
  server_.setResponse(httpResponse(soapEnvelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                                "<faultstring>service down</faultstring></SOAP-ENV:Fault>"),
                                   "500 Internal Server Error"));
  {
    Vdra::VdraServiceProxy proxy(server_.url());
    std::string text = "kept";
    EXPECT_EQ(proxy.ns2__vindping("u", text), SOAP_SVR_FAULT);
    EXPECT_EQ(text, "");  // emptied once the request went out
  }
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(VdraServiceClient::custmodify("G", {}), "Error");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("service down"), std::string::npos) << report;
}

TEST_F(ServiceResponse, TextResponsesAndTheirSuccessLines) {
  answer("<ns2:AddProdDataResponse><response>stored</response></ns2:AddProdDataResponse>");
  testing::internal::CaptureStdout();
  EXPECT_EQ(VdraServiceClient::AddProdData("n", "", "", "", "G", "", "", "", "", "", "", ""), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("ReportIn success: Obj stored\n"), std::string::npos);

  answer("<ns2:vindpingResponse><response>ok</response></ns2:vindpingResponse>");
  testing::internal::CaptureStdout();
  EXPECT_EQ(VdraServiceClient::vindping("G"), "ok");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ReportIn success: \n");

  answer(
      "<ns2:custregisterResponse><loginResult>1</loginResult><guid>welcome</guid>"
      "</ns2:custregisterResponse>");
  testing::internal::CaptureStdout();
  const Vdra::VdraCustomerRecord registered =
      VdraServiceClient::custregister("F", "L", "u", "pw", "C", "S", "Z", "E");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Calling CustRegister\nReportIn success: \n");
  EXPECT_EQ(registered.resultCode, 1);
  EXPECT_EQ(registered.replyText, "welcome");
}

TEST_F(ServiceResponse, LoginDetailsOnlyWhenAskedForAndSent) {
  answer(
      "<ns2:custloginResponse><loginResult>1</loginResult><guid>S</guid><cust><fname>F"
      "</fname><lname>L</lname><country>C</country><state>St</state><zip>Z</zip><email>E"
      "</email></cust></ns2:custloginResponse>");
  testing::internal::CaptureStdout();
  const Vdra::VdraCustomerRecord withDetails = VdraServiceClient::custlogin("u", "p", 1);
  const Vdra::VdraCustomerRecord without = VdraServiceClient::custlogin("u", "p", 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(withDetails.replyText, "S");
  EXPECT_EQ(withDetails.details.fname, "F");
  EXPECT_EQ(withDetails.details.state, "St");
  EXPECT_EQ(withDetails.details.email, "E");
  EXPECT_EQ(without.details.fname, "");
}

TEST_F(ServiceResponse, GroupListsReadRunsSkipAbsentEntriesAndRepeatedNames) {
  answer(
      "<ns2:getgroupsResponse><result>1</result><Results>"
      "<ugv><gname>A</gname><gname>Z</gname><gmembers>m1</gmembers><other/>"
      "<gmembers>m2</gmembers><gmembers>m3</gmembers><gid>7</gid></ugv>"
      "<ugv xsi:nil=\"true\"/><ugv><gname>B</gname></ugv></Results></ns2:getgroupsResponse>");
  testing::internal::CaptureStdout();
  const std::vector<Vdra::VdraGroupRecord> groups = VdraServiceClient::getgroups("G");
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, "A");
  EXPECT_EQ(groups[0].id, "7");
  EXPECT_EQ(groups[0].members, (std::vector<std::string>{"m1", "m2", "m3"}));
  EXPECT_EQ(groups[1].name, "B");
}

TEST_F(ServiceResponse, LeaderBoard) {
  struct Case {
    const char* name;
    const char* body;
    int result;
    std::vector<std::string> users;
    bool emptyMessage;
  };
  const Case cases[] = {
      {"rows",
       "<ns2:leaderboardResponse><result>1</result><Results><vls><user>ann</user>"
       "<stats>9</stats></vls><vls xsi:nil=\"true\"/><vls><user>bob</user></vls>"
       "</Results></ns2:leaderboardResponse>",
       1,
       {"ann", "bob"},
       false},
      {"no Results", "<ns2:leaderboardResponse><result>5</result></ns2:leaderboardResponse>", 5, {}, true},
      {"array items do not count",
       "<ns2:leaderboardResponse><result>1</result><Results>"
       "<item><user>x</user></item></Results>"
       "</ns2:leaderboardResponse>",
       1,
       {},
       false},
      {"nil Results",
       "<ns2:leaderboardResponse><result>2</result><Results xsi:nil=\"true\"/>"
       "</ns2:leaderboardResponse>",
       2,
       {},
       true},
  };
  for (const Case& c : cases) {
    answer(c.body);
    testing::internal::CaptureStdout();
    const Vdra::VdraLeaderBoard board = VdraServiceClient::leaderboard("G", "PRODUCTS", "10");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(board.result, c.result) << c.name;
    std::vector<std::string> users;
    for (const auto& row : board.rows) users.push_back(row.user);
    EXPECT_EQ(users, c.users) << c.name;
    EXPECT_EQ(out.find("No Outstanding trouble ticket requests are present. \n") != std::string::npos,
              c.emptyMessage)
        << c.name;
    EXPECT_NE(out.find(" success \n"), std::string::npos) << c.name;
  }
}

TEST_F(ServiceResponse, SearchResultDecodesProductsAndWords) {
  answer(
      "<ns2:advancedSearchResponse><getProdDataByNameResult>42</getProdDataByNameResult>"
      "<Results><pdv><prodName>Phone</prodName><dataTpl>60 97 62 </dataTpl>"
      "<prodImage>1 -1 0 </prodImage><tagsv>t1</tagsv><tagsv>t2</tagsv><prodId>9</prodId>"
      "</pdv><pdv xsi:nil=\"true\"/></Results>"
      "<WordObjects><wv><word>red</word><count>12</count></wv><wv><word>x</word><count>"
      "</count></wv></WordObjects></ns2:advancedSearchResponse>");
  testing::internal::CaptureStdout();
  const Vdra::VdraSearchResult result = VdraServiceClient::advancedSearch("G", {});
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result.totalRows, 42);
  ASSERT_EQ(result.products.size(), 1u);
  EXPECT_EQ(result.products[0].prodName, "Phone");
  EXPECT_EQ(result.products[0].dataTpl, "<a>");
  EXPECT_EQ(result.products[0].prodImage, std::string("\x01\xFF\0", 3));  // ends in a zero byte
  EXPECT_EQ(result.products[0].tags, (std::vector<std::string>{"t1", "t2"}));
  ASSERT_EQ(result.words.size(), 2u);
  EXPECT_EQ(result.words[0].count, 12);
  EXPECT_EQ(result.words[0].word, "red");
  EXPECT_EQ(result.words[1].count, 0);  // empty content reads as 0
  EXPECT_NE(out.find("Prod Name:Phone\n"), std::string::npos);
  EXPECT_NE(out.find("Decode Starts\n60 97 62 \nDecoded String \n<a>\n"), std::string::npos);
}

TEST_F(ServiceResponse, SearchWithoutResultsKeepsTheTotalAndNoLists) {
  answer(
      "<ns2:advancedSearchResponse><getProdDataByNameResult>25</getProdDataByNameResult>"
      "<WordObjects><wv><word>w</word><count>1</count></wv></WordObjects>"
      "</ns2:advancedSearchResponse>");
  testing::internal::CaptureStdout();
  const Vdra::VdraSearchResult result = VdraServiceClient::advancedSearch("G", {});
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(result.totalRows, 25);
  EXPECT_TRUE(result.products.empty());
  EXPECT_TRUE(result.words.empty());
}

TEST_F(ServiceResponse, BadWordCountFailsTheSearch) {
  answer(
      "<ns2:advancedSearchResponse><getProdDataByNameResult>3</getProdDataByNameResult>"
      "<Results/><WordObjects><wv><word>w</word><count>12a</count></wv></WordObjects>"
      "</ns2:advancedSearchResponse>");
  testing::internal::CaptureStderr();
  const Vdra::VdraSearchResult result = VdraServiceClient::advancedSearch("G", {});
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(result.totalRows, -1);
  EXPECT_TRUE(result.products.empty() && result.words.empty());
}

TEST_F(ServiceResponse, TemplatesSkipAbsentEntriesAndDecode) {
  answer(
      "<ns2:getTemplateByURLResponse><getTemplateByURLResult>1</getTemplateByURLResult>"
      "<Results><pdv><url>u1</url><urlTmpl>65 </urlTmpl></pdv><pdv xsi:nil=\"true\"/>"
      "<pdv><url>u3</url><urlTmpl>66 67</urlTmpl></pdv></Results>"
      "</ns2:getTemplateByURLResponse>");
  testing::internal::CaptureStdout();
  const std::vector<Vdra::VdraUrlTemplate> templates = VdraServiceClient::getTemplateByURL("G", "http://s/");
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates[0].url, "u1");
  EXPECT_EQ(templates[0].urlTmpl, "A");
  EXPECT_EQ(templates[1].url, "u3");
  EXPECT_EQ(templates[1].urlTmpl, "BC");
  EXPECT_NE(out.find("URL:u1\nDecoded String \nA\n"), std::string::npos);
}

TEST_F(ServiceResponse, StatisticsAsSent) {
  answer(
      "<ns2:custstatsResponse><statResult>1</statResult><regUsers>100</regUsers>"
      "<onlineUsers>7</onlineUsers></ns2:custstatsResponse>");
  testing::internal::CaptureStdout();
  const Vdra::VdraStatsResult stats = VdraServiceClient::custstats("G");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(stats.statResult, 1);
  EXPECT_EQ(stats.regUsers, "100");
  EXPECT_EQ(stats.onlineUsers, "7");
}

// A SOAP 1.2 envelope around `body`, declaring env, rpc (the SOAP 1.2 RPC namespace) and v (the
// service's namespace).
std::string soap12Envelope(const std::string& body) {
  return "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
         "xmlns:rpc=\"http://www.w3.org/2003/05/soap-rpc\" xmlns:v=\"urn:VindaraWebService\">"
         "<env:Body>" +
         body + "</env:Body></env:Envelope>";
}

// The RPC result element names the declared result; it is no field, even where a field of the
// response is called "result", and wherever the service declares its namespace.
TEST_F(ServiceResponse, Soap12RpcResultIsSkipped) {
  const struct {
    const char* name;
    std::string rpcResult;
  } forms[] = {
      {"prefixed", "<rpc:result>result</rpc:result>"},
      {"default namespace", "<result xmlns=\"http://www.w3.org/2003/05/soap-rpc\">result</result>"},
      {"other prefix", "<r:result xmlns:r=\"http://www.w3.org/2003/05/soap-rpc\">v:result</r:result>"},
  };
  for (const auto& form : forms) {
    server_.setResponse(httpResponse(
        soap12Envelope("<v:leaderboardResponse>" + form.rpcResult +
                       "<result>3</result><Results><vls><user>ann</user><stats>9</stats></vls></Results>"
                       "</v:leaderboardResponse>")));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const Vdra::VdraLeaderBoard board = VdraServiceClient::leaderboard("G", "PRODUCTS", "10");
    testing::internal::GetCapturedStdout();
    const std::string faults = testing::internal::GetCapturedStderr();
    EXPECT_EQ(board.result, 3) << form.name << ": " << faults;
    ASSERT_EQ(board.rows.size(), 1u) << form.name;
    EXPECT_EQ(board.rows[0].user, "ann") << form.name;
    EXPECT_EQ(board.rows[0].stats, "9") << form.name;
  }

  server_.setResponse(httpResponse(
      soap12Envelope("<v:custstatsResponse><rpc:result>statResult</rpc:result><statResult>1</statResult>"
                     "<regUsers>100</regUsers><onlineUsers>7</onlineUsers></v:custstatsResponse>")));
  testing::internal::CaptureStdout();
  const Vdra::VdraStatsResult stats = VdraServiceClient::custstats("G");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(stats.statResult, 1);
  EXPECT_EQ(stats.regUsers, "100");
  EXPECT_EQ(stats.onlineUsers, "7");

  // An element named "result" in another namespace is still the field.
  answer(
      "<ns2:leaderboardResponse><o:result xmlns:o=\"urn:other\">4</o:result>"
      "</ns2:leaderboardResponse>");
  testing::internal::CaptureStdout();
  EXPECT_EQ(VdraServiceClient::leaderboard("G", "PRODUCTS", "10").result, 4);
  testing::internal::GetCapturedStdout();
}

TEST_F(ServiceResponse, CallsOnSeveralThreadsAtOnce) {
  answer("<ns2:vindpingResponse><response>ok</response></ns2:vindpingResponse>");
  testing::internal::CaptureStdout();
  std::vector<int> answered(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &answered] {
      for (int i = 0; i < 5; ++i) answered[t] += VdraServiceClient::vindping("g") == "ok";
    });
  }
  for (std::thread& thread : threads) thread.join();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(answered, (std::vector<int>{5, 5, 5, 5}));
}

}  // namespace
