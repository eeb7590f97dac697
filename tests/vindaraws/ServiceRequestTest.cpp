// What the client puts on the wire: the HTTP request and the envelope of every operation, byte
// for byte, recorded by a loopback server.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ServiceTestSupport.h"
#include "soapH.h"
#include "vindaraws/VdraServiceClient.h"
#include "vindaraws/detail/VdraServiceProxy.h"

using namespace testing_support;

namespace {

class ServiceRequest : public testing::Test {
 protected:
  ServiceRequest() : endpoint_(server_.url()) {}

  // The request element as recorded for the last call.
  std::string lastRequestElement() const {
    const std::string envelope = envelopeOf(server_.lastRequest());
    const std::string head = requestEnvelope("");
    const std::size_t tail = std::string("</SOAP-ENV:Body></SOAP-ENV:Envelope>").size();
    if (envelope.size() < head.size()) return "(no request)";
    return envelope.substr(head.size() - tail, envelope.size() - head.size());
  }

  RecordingServer server_;
  ScopedEndpoint endpoint_;
};

struct OperationCase {
  const char* name;
  std::function<int(Vdra::VdraServiceProxy&)> call;
  const char* element;  // the request element as it must go out
};

const OperationCase kOperations[] = {
    {"custregister",
     [](Vdra::VdraServiceProxy& p) {
       ns2__custregisterResponse r;
       return p.ns2__custregister("F", "L", "u", "h", "c", "s", "z", "e", r);
     },
     "<ns2:custregister><fname>F</fname><lname>L</lname><userid>u</userid><pwhash>h</pwhash>"
     "<country>c</country><state>s</state><zip>z</zip><email>e</email></ns2:custregister>"},
    {"custlogin",
     [](Vdra::VdraServiceProxy& p) {
       ns2__custloginResponse r;
       return p.ns2__custlogin("u", "h", 1, r);
     },
     "<ns2:custlogin><userid>u</userid><pwhash>h</pwhash><getd>1</getd></ns2:custlogin>"},
    {"resetpass",
     [](Vdra::VdraServiceProxy& p) {
       ns2__resetpassResponse r;
       return p.ns2__resetpass("u", "n", "c", r);
     },
     "<ns2:resetpass><userid>u</userid><pwhash>n</pwhash><currentpw-hash>c</currentpw-hash>"
     "</ns2:resetpass>"},
    {"forgetpass",
     [](Vdra::VdraServiceProxy& p) {
       ns2__forgetpassResponse r;
       return p.ns2__forgetpass("u", r);
     },
     "<ns2:forgetpass><userid>u</userid></ns2:forgetpass>"},
    {"forget",
     [](Vdra::VdraServiceProxy& p) {
       ns2__forgetResponse r;
       return p.ns2__forget("e@x", -2, r);
     },
     "<ns2:forget><email>e@x</email><both>-2</both></ns2:forget>"},
    {"custmodify",
     [](Vdra::VdraServiceProxy& p) {
       ns2__Cust c;
       c.fname = "F", c.lname = "L", c.country = "C", c.state = "S", c.zip = "Z", c.email = "E";
       ns2__custmodifyResponse r;
       return p.ns2__custmodify("g", &c, r);
     },
     "<ns2:custmodify><guid>g</guid><req><fname>F</fname><lname>L</lname><country>C</country>"
     "<state>S</state><zip>Z</zip><email>E</email></req></ns2:custmodify>"},
    {"custmodify without a customer",
     [](Vdra::VdraServiceProxy& p) {
       ns2__custmodifyResponse r;
       return p.ns2__custmodify("g", nullptr, r);
     },
     "<ns2:custmodify><guid>g</guid></ns2:custmodify>"},
    {"custstats",
     [](Vdra::VdraServiceProxy& p) {
       ns2__custstatsResponse r;
       return p.ns2__custstats("u", r);
     },
     "<ns2:custstats><userid>u</userid></ns2:custstats>"},
    {"leaderboard",
     [](Vdra::VdraServiceProxy& p) {
       ns2__leaderboardResponse r;
       return p.ns2__leaderboard("u", "PRODUCTS", "10", r);
     },
     "<ns2:leaderboard><userid>u</userid><stat-type>PRODUCTS</stat-type><limit>10</limit>"
     "</ns2:leaderboard>"},
    {"custlogout",
     [](Vdra::VdraServiceProxy& p) {
       std::string r;
       return p.ns2__custlogout("u", r);
     },
     "<ns2:custlogout><userid>u</userid></ns2:custlogout>"},
    {"custEmailInvite",
     [](Vdra::VdraServiceProxy& p) {
       ns2__EmailInviteRequest q;
       q.name = "n", q.personalMsg = "m", q.email = "e", q.custGuid = "g";
       std::string r;
       return p.ns2__custEmailInvite(&q, r);
     },
     "<ns2:custEmailInvite><req><name>n</name><personalMsg>m</personalMsg><email>e</email>"
     "<custGuid>g</custGuid></req></ns2:custEmailInvite>"},
    {"addgroup",
     [](Vdra::VdraServiceProxy& p) {
       ns2__ns1_UserGroup g;
       g.gname = "a";
       std::string r;
       return p.ns2__addgroup("g", &g, r);
     },
     "<ns2:addgroup><guid>g</guid><ug><gname>a</gname><gid/></ug></ns2:addgroup>"},
    {"updategroup",
     [](Vdra::VdraServiceProxy& p) {
       ns2__ns1_UserGroup g;
       g.gname = "n", g.gid = "7", g.gmembers = {"x", "y"};
       std::string r;
       return p.ns2__updategroup("g", &g, r);
     },
     "<ns2:updategroup><guid>g</guid><ug><gname>n</gname><gid>7</gid><gmembers>x</gmembers>"
     "<gmembers>y</gmembers></ug></ns2:updategroup>"},
    {"deletegroup",
     [](Vdra::VdraServiceProxy& p) {
       ns2__MyDataRequest q;
       q.strVec = {"1", "2"}, q.guid = "g";
       std::string r;
       return p.ns2__deletegroup(&q, r);
     },
     "<ns2:deletegroup><req><strVec>1</strVec><strVec>2</strVec><guid>g</guid></req>"
     "</ns2:deletegroup>"},
    {"getgroups",
     [](Vdra::VdraServiceProxy& p) {
       ns2__getgroupsResponse r;
       return p.ns2__getgroups("g", r);
     },
     "<ns2:getgroups><guid>g</guid></ns2:getgroups>"},
    {"getProdDataByName",
     [](Vdra::VdraServiceProxy& p) {
       ns2__getProdDataByNameResponse r;
       return p.ns2__getProdDataByName("g", "p", r);
     },
     "<ns2:getProdDataByName><guid>g</guid><prodName>p</prodName></ns2:getProdDataByName>"},
    {"getProdData",
     [](Vdra::VdraServiceProxy& p) {
       ns2__SearchRequest q;
       q.strVec = {"k"}, q.orderBy = "o", q.offSet = 1, q.rows = 2, q.newSearch = 3;
       ns2__getProdDataResponse r;
       return p.ns2__getProdData("g", &q, r);
     },
     "<ns2:getProdData><guid>g</guid><req><strVec>k</strVec><orderBy>o</orderBy>"
     "<offSet>1</offSet><rows>2</rows><newSearch>3</newSearch></req></ns2:getProdData>"},
    {"advancedSearch",
     [](Vdra::VdraServiceProxy& p) {
       ns2__AdvSearchRequest q;
       q.users = {"u"}, q.keywords = {"+a", "b"}, q.websites = {"w"};
       q.timeRange = "ALL", q.priceFrom = "1", q.priceTo = "2", q.category = "c", q.orderBy = "o";
       q.reviewFlag = 1, q.imageFlag = 2, q.couponFlag = 3, q.userFlag = 4, q.urlFlag = 5, q.searchFlag = 7,
       q.offSet = 8, q.rows = 9, q.newSearch = -1;
       ns2__advancedSearchResponse r;
       return p.ns2__advancedSearch("g", &q, r);
     },
     "<ns2:advancedSearch><guid>g</guid><req><users>u</users><keywords>+a</keywords>"
     "<keywords>b</keywords><websites>w</websites><timeRange>ALL</timeRange>"
     "<priceFrom>1</priceFrom><priceTo>2</priceTo><category>c</category><orderBy>o</orderBy>"
     "<reviewFlag>1</reviewFlag><imageFlag>2</imageFlag><couponFlag>3</couponFlag>"
     "<userFlag>4</userFlag><urlFlag>5</urlFlag><searchFlag>7</searchFlag><offSet>8</offSet>"
     "<rows>9</rows><newSearch>-1</newSearch></req></ns2:advancedSearch>"},
    {"advancedSearch with empty lists",
     [](Vdra::VdraServiceProxy& p) {
       ns2__AdvSearchRequest q;
       q.timeRange = "T";
       ns2__advancedSearchResponse r;
       return p.ns2__advancedSearch("g", &q, r);
     },
     "<ns2:advancedSearch><guid>g</guid><req><timeRange>T</timeRange><priceFrom/><priceTo/>"
     "<category/><orderBy/><reviewFlag>0</reviewFlag><imageFlag>0</imageFlag>"
     "<couponFlag>0</couponFlag><userFlag>0</userFlag><urlFlag>0</urlFlag>"
     "<searchFlag>0</searchFlag><offSet>0</offSet><rows>0</rows><newSearch>0</newSearch></req>"
     "</ns2:advancedSearch>"},
    {"AddProdData",
     [](Vdra::VdraServiceProxy& p) {
       std::string r;
       return p.ns2__AddProdData("a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", r);
     },
     "<ns2:AddProdData><pname>a</pname><pdesc>b</pdesc><purl>c</purl><pprice>d</pprice>"
     "<guid>e</guid><datatpl>f</datatpl><prod-image>g</prod-image><prod-review>h</prod-review>"
     "<other-data>i</other-data><category>j</category><tags>k</tags><imgUrl>l</imgUrl>"
     "</ns2:AddProdData>"},
    {"CleanupMyData",
     [](Vdra::VdraServiceProxy& p) {
       ns2__MyDataRequest q;
       q.strVec = {"9"}, q.guid = "g";
       std::string r;
       return p.ns2__CleanupMyData(&q, r);
     },
     "<ns2:CleanupMyData><req><strVec>9</strVec><guid>g</guid></req></ns2:CleanupMyData>"},
    {"UpdateTags",
     [](Vdra::VdraServiceProxy& p) {
       ns2__UpdateTagsReq q;
       q.prodName = "p", q.tags = {"t1", "t2"};
       std::string r;
       return p.ns2__UpdateTags("g", &q, r);
     },
     "<ns2:UpdateTags><guid>g</guid><req><prodName>p</prodName><tags>t1</tags><tags>t2</tags>"
     "</req></ns2:UpdateTags>"},
    {"UpdateProduct",
     [](Vdra::VdraServiceProxy& p) {
       ns2__ns1_ProdData q;
       q.prodName = "1", q.prodDesc = "2", q.prodURL = "3", q.prodPrice = "4", q.dataTpl = "5",
       q.prodImage = "6", q.prodReview = "7", q.otherData = "8", q.enteredBy = "9", q.dateEntered = "10",
       q.prodId = "11", q.category = "12", q.tagsv = {"t"};
       std::string r;
       return p.ns2__UpdateProduct("g", &q, r);
     },
     "<ns2:UpdateProduct><guid>g</guid><req><prodName>1</prodName><prodDesc>2</prodDesc>"
     "<prodURL>3</prodURL><prodPrice>4</prodPrice><dataTpl>5</dataTpl><prodImage>6</prodImage>"
     "<prodReview>7</prodReview><otherData>8</otherData><enteredBy>9</enteredBy>"
     "<dateEntered>10</dateEntered><prodId>11</prodId><category>12</category><tagsv>t</tagsv>"
     "</req></ns2:UpdateProduct>"},
    {"getTemplateByURL",
     [](Vdra::VdraServiceProxy& p) {
       ns2__getTemplateByURLResponse r;
       return p.ns2__getTemplateByURL("g", "u", r);
     },
     "<ns2:getTemplateByURL><guid>g</guid><url>u</url></ns2:getTemplateByURL>"},
    {"AddURLTemplate",
     [](Vdra::VdraServiceProxy& p) {
       std::string r;
       return p.ns2__AddURLTemplate("u", "g", "t", r);
     },
     "<ns2:AddURLTemplate><url>u</url><guid>g</guid><urltpl>t</urltpl></ns2:AddURLTemplate>"},
    {"vindping",
     [](Vdra::VdraServiceProxy& p) {
       std::string r;
       return p.ns2__vindping("u", r);
     },
     "<ns2:vindping><userid>u</userid></ns2:vindping>"},
};

TEST_F(ServiceRequest, EveryOperationSendsItsExactRequest) {
  for (const OperationCase& c : kOperations) {
    Vdra::VdraServiceProxy proxy(server_.url());
    c.call(proxy);
    const std::string envelope = requestEnvelope(c.element);
    const std::string expected =
        "POST /cgi-bin/varaveravudiv.cgi HTTP/1.1\r\n"
        "Host: 127.0.0.1:" +
        std::to_string(server_.port()) +
        "\r\n"
        "User-Agent: gSOAP/2.7\r\n"
        "Content-Type: text/xml; charset=utf-8\r\n"
        "Content-Length: " +
        std::to_string(envelope.size()) +
        "\r\n"
        "Connection: close\r\n"
        "SOAPAction: \"\"\r\n"
        "\r\n" +
        envelope;
    EXPECT_EQ(server_.lastRequest(), expected) << c.name;
  }
  EXPECT_EQ(server_.requests().size(), std::size(kOperations));
}

TEST_F(ServiceRequest, TextsAreEscapedAndInvalidUtf8StaysWellFormed) {
  struct Case {
    std::string text;
    const char* wire;
  };
  const Case cases[] = {
      {"a<b&c>d", "a&lt;b&amp;c&gt;d"},
      {"q\"t\tx", "q\"t\tx"},  // double quote and tab stay
      {"l1\r\nl2", "l1&#xD;&#xA;l2"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},  // UTF-8 goes as it is
      {"caf\xE9", "caf&#233;"},                                  // a Latin-1 byte is no UTF-8
      {"\xFF\xC3", "&#255;&#195;"},                              // a stray byte, a cut-off sequence
      {"\xC0\xAF", "&#192;&#175;"},                              // an overlong form
      {"\xED\xA0\x80", "&#237;&#160;&#128;"},                    // a surrogate
  };
  for (const Case& c : cases) {
    Vdra::VdraServiceProxy proxy(server_.url());
    std::string response;
    proxy.ns2__vindping(c.text, response);
    EXPECT_EQ(lastRequestElement(),
              std::string("<ns2:vindping><userid>") + c.wire + "</userid></ns2:vindping>")
        << c.wire;
  }
}

TEST_F(ServiceRequest, PasswordsGoAsTheirHashText) {
  testing::internal::CaptureStdout();
  VdraServiceClient::custregister("F", "L", "u", "pw", "C", "S", "Z", "E");
  EXPECT_EQ(lastRequestElement(),
            "<ns2:custregister><fname>F</fname><lname>L</lname><userid>u</userid><pwhash>" +
                VdraServiceClient::hashPassword("pw") +
                "</pwhash><country>C</country><state>S</state><zip>Z</zip><email>E</email>"
                "</ns2:custregister>");
  VdraServiceClient::resetpass("u", "new", "old");
  EXPECT_EQ(lastRequestElement(), "<ns2:resetpass><userid>u</userid><pwhash>" +
                                      VdraServiceClient::hashPassword("new") + "</pwhash><currentpw-hash>" +
                                      VdraServiceClient::hashPassword("old") +
                                      "</currentpw-hash></ns2:resetpass>");
  VdraServiceClient::custlogin("u", "pw", 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("pw\n"), std::string::npos);
  EXPECT_EQ(out.find(VdraServiceClient::hashPassword("pw")), std::string::npos);
}

TEST_F(ServiceRequest, ProductStorePreparesItsTexts) {
  struct Case {
    const char* name;
    std::string review;
    std::string image;
    const char* reviewWire;
    const char* imageWire;
  };
  const Case cases[] = {
      {"one quote doubled", "it's", "", "it''s", "<prod-image/>"},
      {"two characters unchanged", "''", "", "''", "<prod-image/>"},
      {"10-byte image dropped", "", std::string(10, 'A'), "", "<prod-image/>"},
      {"11-byte image with its zero", "", std::string(11, 'A'), "",
       "<prod-image>65 65 65 65 65 65 65 65 65 65 65 0 </prod-image>"},
  };
  testing::internal::CaptureStdout();
  for (const Case& c : cases) {
    VdraServiceClient::AddProdData("Bob's", "d'", "http://x/it's", "1'", "G", "ab", c.image, c.review, "o",
                                   "c'", "t'", "i'");
    const std::string reviewElement = *c.reviewWire
                                          ? std::string("<prod-review>") + c.reviewWire + "</prod-review>"
                                          : std::string("<prod-review/>");
    EXPECT_EQ(lastRequestElement(), std::string("<ns2:AddProdData><pname>Bob''s</pname><pdesc>d''</pdesc>"
                                                "<purl>http://x/it's</purl><pprice>1''</pprice><guid>G</guid>"
                                                "<datatpl>97 98 </datatpl>") +
                                        c.imageWire + reviewElement +
                                        "<other-data>o</other-data><category>c''</category><tags>t'</tags>"
                                        "<imgUrl>i'</imgUrl></ns2:AddProdData>")
        << c.name;
  }
  testing::internal::GetCapturedStdout();
}

TEST_F(ServiceRequest, CallLayerFillsRequestRecords) {
  testing::internal::CaptureStdout();
  VdraServiceClient::addgroup("G", {"friends", "42", {"ann", "bob"}});
  EXPECT_EQ(lastRequestElement(),
            "<ns2:addgroup><guid>G</guid><ug><gname>friends</gname><gid>0</gid>"
            "<gmembers>ann</gmembers><gmembers>bob</gmembers></ug></ns2:addgroup>");

  VdraServiceClient::CleanupMyData({"p1", "p2"}, "G");
  EXPECT_EQ(lastRequestElement(),
            "<ns2:CleanupMyData><req><strVec>p1</strVec><strVec>p2</strVec><guid>G</guid></req>"
            "</ns2:CleanupMyData>");
  VdraServiceClient::deletegroup("G", {"g1"});
  EXPECT_EQ(lastRequestElement(),
            "<ns2:deletegroup><req><strVec>g1</strVec><guid>G</guid></req></ns2:deletegroup>");

  Vdra::VdraProductData product;
  product.prodName = "n";
  product.dataTpl = "<tmpl/>";
  product.prodImage = std::string(11, '\0');
  product.tags = {""};
  VdraServiceClient::UpdateProduct("G", product);
  EXPECT_EQ(lastRequestElement(),
            "<ns2:UpdateProduct><guid>G</guid><req><prodName>n</prodName><prodDesc/><prodURL/>"
            "<prodPrice/><dataTpl/><prodImage>0 0 0 0 0 0 0 0 0 0 0 0 </prodImage><prodReview/>"
            "<otherData/><enteredBy/><dateEntered/><prodId/><category/><tagsv/></req>"
            "</ns2:UpdateProduct>");

  VdraServiceClient::AddURLTemplate("http://s/", "G", "<a>");
  EXPECT_EQ(lastRequestElement(),
            "<ns2:AddURLTemplate><url>http://s/</url><guid>G</guid><urltpl>60 97 62 </urltpl>"
            "</ns2:AddURLTemplate>");
  testing::internal::GetCapturedStdout();
}

}  // namespace
