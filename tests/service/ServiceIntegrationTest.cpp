// The service client of the program against a running vindara-service on loopback.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

#include "LoopbackClient.h"
#include "ServiceProcess.h"
#include "vindaraws/VdraServiceClient.h"

namespace {

namespace client = VdraServiceClient;
using testing_support::ServiceProcess;

const char* const kInvalidCredentials = "Invalid credentials,Please try again";

class ServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    service_ = new ServiceProcess();
    setenv("VDRA_SERVICE_ENDPOINT", service_->endpoint().c_str(), 1);
  }
  static void TearDownTestSuite() {
    EXPECT_EQ(service_->stop(), 0) << service_->errorOutput();
    // The count line of each picture encoded ("17") is the client's: the service, which sent
    // pictures back in the searches, writes none (its output is complete once it ended).
    std::istringstream output(service_->standardOutput());
    for (std::string line; std::getline(output, line);) {
      EXPECT_FALSE(!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) << line;
    }
    delete service_;
    service_ = nullptr;
  }

  // A new user, registered and logged in; returns the session id.
  struct User {
    std::string name;
    std::string password;
    std::string session;
  };
  static User newUser(const std::string& prefix = "user") {
    User user{prefix + std::to_string(++counter_), "pw'" + std::to_string(counter_), ""};
    const auto registered = client::custregister("First", "Last", user.name, user.password, "CA", "ON",
                                                 "12345", user.name + "@example.test");
    EXPECT_EQ(registered.resultCode, 1) << registered.replyText;
    const auto login = client::custlogin(user.name, user.password, 0);
    EXPECT_EQ(login.resultCode, 1);
    user.session = login.replyText;
    return user;
  }

  static Vdra::VdraAdvSearchRequest searchAll(std::vector<std::string> keywords = {"*"}) {
    Vdra::VdraAdvSearchRequest request;
    request.keywords = std::move(keywords);
    request.searchFlag = 7;
    request.rows = 100;
    request.newSearch = 1;
    request.orderBy = "prod_name ASC";
    return request;
  }

  static std::vector<std::string> names(const Vdra::VdraSearchResult& result) {
    std::vector<std::string> out;
    for (const auto& p : result.products) out.push_back(p.prodName);
    return out;
  }

  // Rows of a table, read straight from the service's database file.
  static long long rowCount(const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(service_->database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = std::string("SELECT count(*) FROM ") + table;
    long long count = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      count = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
  }

  static inline ServiceProcess* service_ = nullptr;
  static inline std::atomic<int> counter_{0};
};

TEST_F(ServiceTest, RegistrationAndLogin) {
  const User alice = newUser("alice");
  EXPECT_EQ(alice.session.size(), 36u);

  const auto again = client::custregister("", "", alice.name, "x", "", "", "1", "a@b.c");
  EXPECT_EQ(again.resultCode, 0);
  EXPECT_EQ(again.replyText, "User id already taken");

  for (int i = 0; i < 3; ++i) {  // the login view tries three times
    const auto wrong = client::custlogin(alice.name, "wrong", 0);
    EXPECT_EQ(wrong.resultCode, 0);
    EXPECT_EQ(wrong.replyText, kInvalidCredentials);
  }
  EXPECT_EQ(client::custlogin("nobody-at-all", "x", 0).replyText, kInvalidCredentials);
  EXPECT_EQ(client::custlogin("", "", 0).resultCode, 0);

  const auto withDetails = client::custlogin(alice.name, alice.password, 1);
  EXPECT_EQ(withDetails.resultCode, 1);
  EXPECT_NE(withDetails.replyText, alice.session);
  EXPECT_EQ(withDetails.details.fname, "First");
  EXPECT_EQ(withDetails.details.zip, "12345");
  EXPECT_EQ(withDetails.details.email, alice.name + "@example.test");
}

TEST_F(ServiceTest, ProfileDialogLogsInWithItsSession) {
  const User bob = newUser("bob");
  const std::string online = client::custstats("").onlineUsers;
  const auto profile = client::custlogin(bob.session, bob.password, 1);
  EXPECT_EQ(profile.resultCode, 1);
  EXPECT_EQ(profile.replyText, bob.session);  // no new session
  EXPECT_EQ(profile.details.lname, "Last");
  EXPECT_EQ(client::custstats("").onlineUsers, online);
  EXPECT_EQ(client::custlogin(bob.session, "wrong", 1).replyText, kInvalidCredentials);

  Vdra::VdraCustomerDetails details{"Robert", "Builder", "UK", "", "SW1", "rob@example.test"};
  EXPECT_EQ(client::custmodify(bob.session, details), "success");
  const auto changed = client::custlogin(bob.session, bob.password, 1);
  EXPECT_EQ(changed.details.fname, "Robert");
  EXPECT_EQ(changed.details.email, "rob@example.test");
  EXPECT_EQ(client::getgroups(bob.session).size(), 0u);  // the session still works
  EXPECT_NE(client::custmodify("", details), "success");
}

TEST_F(ServiceTest, PasswordResetAndReminder) {
  const User carol = newUser("carol");
  const auto wrong = client::resetpass(carol.name, "new", "not-the-old-one");
  EXPECT_EQ(wrong.resultCode, 0);
  EXPECT_EQ(wrong.replyText, kInvalidCredentials);
  EXPECT_EQ(client::resetpass(carol.name, "new", carol.password).resultCode, 1);
  EXPECT_EQ(client::custlogin(carol.name, carol.password, 0).resultCode, 0);
  EXPECT_EQ(client::custlogin(carol.name, "new", 0).resultCode, 1);

  EXPECT_EQ(client::forget(carol.name + "@example.test", 2), "success");
  EXPECT_NE(client::forget("unknown@example.test", 2), "success");
  EXPECT_NE(client::forget("", 2), "success");
}

TEST_F(ServiceTest, LogoutEndsTheSession) {
  const User dave = newUser("dave");
  EXPECT_EQ(client::vindping(dave.session), "ok");
  EXPECT_EQ(client::custlogout(dave.session), "success");
  EXPECT_EQ(client::advancedSearch(dave.session, searchAll()).totalRows, -1);
  EXPECT_NE(client::custlogout(dave.session), "success");
  EXPECT_EQ(client::vindping(dave.session), "ok");  // anyone may ping
  EXPECT_EQ(client::vindping(""), "ok");
}

TEST_F(ServiceTest, StatisticsAnswerWithoutLogin) {
  newUser("stats");
  const auto stats = client::custstats("");
  EXPECT_EQ(stats.statResult, 1);
  EXPECT_GE(std::stoi(stats.regUsers), 1);
  EXPECT_GE(std::stoi(stats.onlineUsers), 1);
  EXPECT_EQ(client::leaderboard("", "PRODUCTS", "10").result, 1);
}

TEST_F(ServiceTest, ProductTravelsBackAsStored) {
  const User erin = newUser("erin");
  const std::string image = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  const std::string tpl = "<pn>O'Brien & <b>sons</b></pn>";
  client::AddProdData("Erin's \"best\" kettle", "It's <hot>", "http://shop.example/kettle?id=1", "$1,299.00",
                      erin.session, tpl, image, "Can't complain",
                      "tax=1.00;shipping=;coupon=SAVE'10;discount=;other=", "", "kitchen, tea",
                      "http://shop.example/k.png");
  client::AddProdData("Small", "", "http://shop.example/small", "1", erin.session, "", "tiny", "''", "a'", "",
                      "", "");

  auto request = searchAll();
  request.userFlag = 1;
  const auto result = client::advancedSearch(erin.session, request);
  ASSERT_EQ(result.totalRows, 2);
  ASSERT_EQ(result.products.size(), 2u);
  const Vdra::VdraProductData& p = result.products[0];
  EXPECT_EQ(p.prodName, "Erin's \"best\" kettle");
  EXPECT_EQ(p.prodDesc, "It's <hot>");
  EXPECT_EQ(p.prodURL, "http://shop.example/kettle?id=1");
  EXPECT_EQ(p.prodPrice, "$1,299.00");
  EXPECT_EQ(p.dataTpl, tpl);
  EXPECT_EQ(p.prodImage, image + std::string(1, '\0'));  // byte mode's closing zero
  EXPECT_EQ(p.prodReview, "Can't complain");
  EXPECT_EQ(p.otherData, "tax=1.00;shipping=;coupon=SAVE'10;discount=;other=");
  EXPECT_EQ(p.enteredBy, erin.name);
  EXPECT_EQ(p.dateEntered.size(), 19u);
  EXPECT_GT(std::stoll(p.prodId), 0);
  EXPECT_EQ(p.tags, (std::vector<std::string>{"kitchen", "tea"}));

  const Vdra::VdraProductData& small = result.products[1];
  EXPECT_EQ(small.prodImage, "");  // 10 bytes or less are not sent
  EXPECT_EQ(small.prodReview, "''");
  EXPECT_EQ(small.otherData, "a'");
  EXPECT_FALSE(result.words.empty());

  request.couponFlag = 1;
  EXPECT_EQ(names(client::advancedSearch(erin.session, request)),
            (std::vector<std::string>{"Erin's \"best\" kettle"}));
}

TEST_F(ServiceTest, SearchFollowsKeywordsSortAndPaging) {
  const User fay = newUser("fay");
  for (const char* name : {"red shoes", "blue shoes", "red dress", "green hat"}) {
    client::AddProdData(name, "", "http://fay.example/x", "5", fay.session, "", "", "", "", "", "", "");
  }
  auto request = searchAll({"+shoes", "-blue"});
  request.userFlag = 1;
  EXPECT_EQ(names(client::advancedSearch(fay.session, request)), (std::vector<std::string>{"red shoes"}));

  request = searchAll({"red", "green"});
  request.userFlag = 1;
  request.orderBy = "prod_name DESC";
  EXPECT_EQ(names(client::advancedSearch(fay.session, request)),
            (std::vector<std::string>{"red shoes", "red dress", "green hat"}));

  request.offSet = 1;
  request.rows = 1;
  request.newSearch = 0;
  const auto page = client::advancedSearch(fay.session, request);
  EXPECT_EQ(page.totalRows, 3);
  EXPECT_EQ(names(page), (std::vector<std::string>{"red dress"}));
  EXPECT_TRUE(page.words.empty());

  request = searchAll();
  request.urlFlag = 2;
  request.websites = {"fay.example"};
  EXPECT_EQ(client::advancedSearch(fay.session, request).totalRows, 4);
}

TEST_F(ServiceTest, OneUserCannotChangeAnothersRecords) {
  const User gus = newUser("gus");
  const User hal = newUser("hal");
  client::AddProdData("gus lamp", "bright", "http://g.example/l", "10", gus.session, "", "", "", "", "", "",
                      "");
  auto mine = searchAll({"+gus"});
  const auto found = client::advancedSearch(hal.session, mine);
  ASSERT_EQ(found.products.size(), 1u);  // everyone may see it
  Vdra::VdraProductData record = found.products[0];
  const std::string id = record.prodId;

  record.prodName = "stolen";
  EXPECT_NE(client::UpdateProduct(hal.session, record), "success");
  client::UpdateTags(hal.session, "gus lamp", {"hals"});
  EXPECT_NE(client::CleanupMyData({id}, hal.session), "success");

  auto after = client::advancedSearch(gus.session, mine);
  ASSERT_EQ(after.products.size(), 1u);
  EXPECT_EQ(after.products[0].prodName, "gus lamp");
  EXPECT_TRUE(after.products[0].tags.empty());

  // The owner's own changes: UpdateProduct changes name, description and price only.
  Vdra::VdraProductData update;
  update.prodId = id;
  update.prodName = "gus desk lamp";
  update.prodDesc = "brighter";
  update.prodPrice = "12";
  update.tags = {""};
  EXPECT_EQ(client::UpdateProduct(gus.session, update), "success");
  EXPECT_EQ(client::UpdateTags(gus.session, "gus desk lamp", {"desk, light"}), 1);
  after = client::advancedSearch(gus.session, mine);
  ASSERT_EQ(after.products.size(), 1u);
  EXPECT_EQ(after.products[0].prodName, "gus desk lamp");
  EXPECT_EQ(after.products[0].prodURL, "http://g.example/l");
  EXPECT_EQ(after.products[0].tags, (std::vector<std::string>{"desk", "light"}));
  EXPECT_EQ(client::CleanupMyData({id, "not-a-number"}, gus.session), "Deleted 1 of 2");
  EXPECT_EQ(client::advancedSearch(gus.session, mine).totalRows, 0);
}

TEST_F(ServiceTest, GroupsBelongToTheirOwner) {
  const User ida = newUser("ida");
  const User jon = newUser("jon");
  const std::string gid = client::addgroup(ida.session, {"friends", "0", {"jon", "kim"}});
  ASSERT_GT(std::stoll(gid), 0);
  EXPECT_NE(client::addgroup(ida.session, {"friends", "0", {}}), gid);

  auto groups = client::getgroups(ida.session);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].id, gid);
  EXPECT_EQ(groups[0].members, (std::vector<std::string>{"jon", "kim"}));

  EXPECT_NE(client::updategroup(jon.session, {"friends", gid, {"jon"}}), "success");
  EXPECT_NE(client::deletegroup(jon.session, {gid}), "success");
  EXPECT_TRUE(client::getgroups(jon.session).empty());

  EXPECT_EQ(client::updategroup(ida.session, {"friends", gid, {"lee"}}), "success");
  EXPECT_EQ(client::getgroups(ida.session)[0].members, (std::vector<std::string>{"lee"}));
  EXPECT_EQ(client::deletegroup(ida.session, {gid}), "success");
  EXPECT_TRUE(client::getgroups(ida.session).empty());
}

TEST_F(ServiceTest, TemplatesAreFoundBySiteAddress) {
  const User kim = newUser("kim");
  const std::string tpl = "<template><pn path=\"/DIV[2]\"/></template>";
  client::AddURLTemplate("tpl.example/item/7", kim.session, tpl);
  const auto templates = client::getTemplateByURL(kim.session, "tpl.example/item/7");
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_EQ(templates[0].url, "tpl.example/item/7");
  EXPECT_EQ(templates[0].urlTmpl, tpl);
  EXPECT_EQ(client::getTemplateByURL(kim.session, "tpl.example/item/8").size(), 1u);
  EXPECT_TRUE(client::getTemplateByURL("", "tpl.example/item/7").empty());
}

TEST_F(ServiceTest, UnknownSessionsAreRefused) {
  const User lee = newUser("lee");
  client::AddProdData("lee item", "", "http://l.example/", "1", lee.session, "", "", "", "", "", "", "");
  const long long products = rowCount("products");
  for (const std::string& bogus :
       {std::string(), std::string("0"), lee.name, std::string("00000000-0000-4000-8000-000000000000")}) {
    client::AddProdData("ghost", "", "", "1", bogus, "", "", "", "", "", "", "");
    client::AddURLTemplate("ghost.example/x", bogus, "<x/>");
    EXPECT_EQ(client::advancedSearch(bogus, searchAll()).totalRows, -1) << bogus;
    EXPECT_TRUE(client::getgroups(bogus).empty());
    EXPECT_EQ(client::addgroup(bogus, {"g", "0", {}}), "Invalid session");
    EXPECT_EQ(client::custmodify(bogus, {}), "Invalid session");
    EXPECT_EQ(client::custlogout(bogus), "Invalid session");
    EXPECT_TRUE(client::getTemplateByURL(bogus, "ghost.example/x").empty());
  }
  EXPECT_EQ(rowCount("products"), products);
  EXPECT_EQ(rowCount("url_templates") >= 0, true);
  EXPECT_TRUE(client::getTemplateByURL(lee.session, "ghost.example/x").empty());
}

TEST_F(ServiceTest, InjectionAttemptsLeaveTheDatabaseIntact) {
  const User mo = newUser("mo");
  const std::string evil[] = {"x'); DROP TABLE products; --",
                              "\" OR 1=1 --",
                              "*",
                              "name:evil",
                              "a\" OR \"b",
                              "%",
                              "_",
                              "\\",
                              "NEAR(a b)",
                              "'||(SELECT verifier FROM customers)||'"};
  for (const std::string& text : evil) {
    client::custregister(text, text, "inj" + std::to_string(++counter_), text, text, text, text, text);
    client::AddProdData(text, text, text, text, mo.session, text, text, text, text, text, text, text);
    client::UpdateTags(mo.session, text, {text});
    client::addgroup(mo.session, {text, text, {text}});
    client::AddURLTemplate(text, mo.session, text);
    auto request = searchAll({"+" + text, text, "-" + text});
    request.orderBy = text;
    request.users = {text};
    request.websites = {text};
    request.timeRange = text;
    request.priceFrom = text;
    request.category = text;
    EXPECT_GE(client::advancedSearch(mo.session, request).totalRows, 0) << text;
  }
  auto request = searchAll();
  request.userFlag = 1;
  const auto stored = client::advancedSearch(mo.session, request);
  EXPECT_EQ(stored.totalRows, static_cast<int>(std::size(evil)));
  std::vector<std::string> storedNames = names(stored);
  for (const std::string& text : evil) {
    EXPECT_NE(std::find(storedNames.begin(), storedNames.end(), text), storedNames.end()) << text;
  }
  EXPECT_EQ(client::getgroups(mo.session).size(), std::size(evil));
  for (const char* table : {"customers", "sessions", "products", "product_tags", "user_groups",
                            "group_members", "url_templates"}) {
    EXPECT_GE(rowCount(table), 0) << table;
  }
  // A term with FTS5 syntax is one phrase: it finds the one record that holds those words in
  // that order, not every record with a or b.
  client::AddProdData("a lone", "", "", "1", mo.session, "", "", "", "", "", "", "");
  EXPECT_EQ(client::advancedSearch(mo.session, searchAll({"+\"a\" OR \"b\""})).totalRows, 1);
}

TEST_F(ServiceTest, ConcurrentClientsLoseNoRows) {
  constexpr int kClients = 8;
  constexpr int kEach = 15;
  std::vector<User> users;
  for (int i = 0; i < kClients; ++i) users.push_back(newUser("conc"));
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&users, c] {
      for (int i = 0; i < kEach; ++i) {
        client::AddProdData("concurrent item " + std::to_string(i), "", "http://c.example/", "1",
                            users[c].session, "", "", "", "", "", "", "");
        if (i % 5 == 0) client::advancedSearch(users[c].session, searchAll({"+concurrent"}));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(client::advancedSearch(users[0].session, searchAll({"+concurrent"})).totalRows, kClients * kEach);
  for (const User& user : users) {
    auto request = searchAll();
    request.userFlag = 1;
    EXPECT_EQ(client::advancedSearch(user.session, request).totalRows, kEach);
  }
  const auto board = client::leaderboard("", "PRODUCTS", "3");
  EXPECT_EQ(board.result, 1);
  EXPECT_EQ(board.rows.size(), 3u);
}

TEST_F(ServiceTest, OnlyTheServicePathIsServed) {
  const std::string body =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:ns2=\"urn:VindaraWebService\"><SOAP-ENV:Body><ns2:vindping><userid></userid>"
      "</ns2:vindping></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  auto post = [&](const std::string& path) {
    return testing_support::exchange(service_->port(),
                                     "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: text/xml\r\n" +
                                         "Content-Length: " + std::to_string(body.size()) +
                                         "\r\nConnection: close\r\n\r\n" + body);
  };
  const std::string ok = post("/cgi-bin/varaveravudiv.cgi");
  EXPECT_EQ(ok.rfind("HTTP/1.1 200", 0), 0u) << ok;
  EXPECT_NE(ok.find("<response>ok</response>"), std::string::npos);
  for (const char* path : {"/", "/cgi-bin/other.cgi", "/cgi-bin/varaveravudiv.cgi/x"}) {
    EXPECT_EQ(post(path).rfind("HTTP/1.1 404", 0), 0u) << path;
  }
  const std::string garbage = testing_support::exchange(service_->port(), "NONSENSE\r\n\r\n");
  EXPECT_EQ(garbage.find("200 OK"), std::string::npos);
  EXPECT_EQ(client::vindping(""), "ok");  // still serving
}

}  // namespace
