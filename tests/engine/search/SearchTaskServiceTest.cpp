// The Search task against a running vindara-service: requests go through the request handler,
// the task's queue and the real SOAP runtime to the service's SQLite store.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../support/LiveService.h"
#include "../support/RecordingResponder.h"
#include "../support/TestSession.h"
#include "engine/core/VdraMessage.h"
#include "engine/request/VdraUIReqHandler.h"
#include "engine/search/VdraSearchTask.h"
#include "engine/core/VdraSession.h"

namespace {

using engine_test::LiveService;
using engine_test::newResponder;
using engine_test::RecordingResponder;
using engine_test::setSession;
using User = LiveService::User;

class SearchTaskService : public testing::Test {
 protected:
  static void SetUpTestSuite() { live_ = std::make_unique<LiveService>(); }
  static void TearDownTestSuite() { live_.reset(); }

  void SetUp() override {
    Vdra::VdraTask::create<Vdra::VdraSearchTask>();
    Vdra::VdraTask::startAll();
    responder = newResponder();
    requests = Vdra::getUIRequestHandler(responder);
  }
  void TearDown() override {
    Vdra::VdraTask::stopAll();
    Vdra::VdraTask::deleteAll();
    setSession("");
  }

  static void addProduct(const User& user, const std::string& name, const std::string& price,
                         const std::string& otherData = "", const std::string& tags = "") {
    ASSERT_EQ(VdraServiceClient::AddProdData(name, "about " + name, "http://shop.example/" + name, price,
                                             user.session, "", "", "", otherData, "", tags, ""),
              1);
  }
  // Everything `user` has stored, by name, asked directly of the service.
  static std::map<std::string, Vdra::VdraProductData> productsOf(const User& user) {
    Vdra::VdraAdvSearchRequest ads;
    ads.keywords = {"*"};
    ads.userFlag = 1;
    ads.searchFlag = 7;
    ads.rows = 100;
    ads.newSearch = 1;
    std::map<std::string, Vdra::VdraProductData> products;
    for (auto& product : VdraServiceClient::advancedSearch(user.session, ads).products) {
      products[product.prodName] = product;
    }
    return products;
  }
  static Vdra::VdraSearchCriteria ownSearch(const std::string& keyword) {
    Vdra::VdraSearchCriteria criteria;
    criteria.keyword = keyword;
    criteria.userFlag = 1;
    criteria.searchFlag = 7;
    criteria.rows = 10;
    criteria.newSearch = 1;
    criteria.orderBy = "prod_name ASC";
    return criteria;
  }
  // Asks for the groups and waits for the answer: every request posted before has been handled.
  std::vector<Vdra::VdraGroupRecord> groups() {
    requests->getMyGroups();
    return responder->groups(++groupAnswers_);
  }
  RecordingResponder::SearchAnswer search(const Vdra::VdraSearchCriteria& criteria, std::int32_t id = -1) {
    requests->search(criteria, id);
    return responder->search(++searchAnswers_);
  }
  static std::vector<std::string> names(const RecordingResponder::SearchAnswer& answer) {
    std::vector<std::string> out;
    for (const auto& record : answer.records) out.push_back(record.prodName);
    return out;
  }
  static void postTimer(std::uint32_t code) {
    Vdra::VdraMsgPtr timer(new Vdra::VdraNetTimerMsg(code));
    Vdra::VdraTask::find("Search")->post(timer.get());
  }

  static inline std::unique_ptr<LiveService> live_;
  RecordingResponder* responder = nullptr;
  Vdra::VdraUIRequestInterface* requests = nullptr;

 private:
  std::size_t groupAnswers_ = 0;
  std::size_t searchAnswers_ = 0;
};

TEST_F(SearchTaskService, SearchRoundTrip) {
  const User ann = live_->newUser("ann");
  addProduct(ann, "red shoe", "10.00", "tax=1.00;shipping=;coupon=ABC;x", "summer");
  addProduct(ann, "blue shoe", "12.50");
  addProduct(ann, "red dress", "30.00");
  setSession(ann.session);

  const std::int32_t id = requests->search(ownSearch("shoe"), -1);
  const auto answer = responder->search(1);
  EXPECT_GT(id, 0);
  EXPECT_EQ(answer.requestId, id);
  EXPECT_EQ(answer.totalRows, 2);
  ASSERT_EQ(names(answer), (std::vector<std::string>{"blue shoe", "red shoe"}));
  const Vdra::VdraProductRecord& red = answer.records[1];
  EXPECT_EQ(red.prodDesc, "about red shoe");
  EXPECT_EQ(red.prodPrice, "10.00");
  EXPECT_EQ(red.prodURL, "http://shop.example/red shoe");
  EXPECT_EQ(red.enteredBy, ann.name);
  EXPECT_FALSE(red.dateEntered.empty());
  EXPECT_FALSE(red.prodId.empty());
  EXPECT_EQ(red.tags, std::vector<std::string>{"summer"});
  EXPECT_EQ(red.attributes, (std::map<std::string, std::string>{{"coupon", "ABC"}, {"tax", "1.00"}}));
  bool counted = false;
  for (const auto& word : answer.words) {
    if (word.word == "shoe") counted = word.count == 2;
  }
  EXPECT_TRUE(counted) << "a new search carries the word counts of its results";
}

TEST_F(SearchTaskService, MoreRowsAndRefinementsKeepTheRequestNumber) {
  const User bea = live_->newUser("bea");
  addProduct(bea, "red shoe", "10.00");
  addProduct(bea, "blue shoe", "12.50");
  addProduct(bea, "red dress", "30.00");
  setSession(bea.session);
  struct Case {
    const char* keyword;
    const char* filter;
    int newSearch;
    int offSet;
    int rows;
    int total;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"shoe", "", 0, 1, 1, 2, {"red shoe"}},                   // the next row of a search
      {"shoe", "red", 0, 0, 10, 1, {"red shoe"}},               // the filter joins the keywords
      {"shoe", "red", 1, 0, 10, 2, {"blue shoe", "red shoe"}},  // ...but not of a new search
      {"shoe -blue", "", 1, 0, 10, 1, {"red shoe"}},            // an excluded word
      {"\"red dress\"", "", 1, 0, 10, 1, {"red dress"}},        // a phrase
      {"red AND shoe", "", 1, 0, 10, 1, {"red shoe"}},          // "and" is dropped: both required
  };
  std::int32_t id = 77;
  for (const auto& c : cases) {
    Vdra::VdraSearchCriteria criteria = ownSearch(c.keyword);
    criteria.filter = c.filter;
    criteria.newSearch = c.newSearch;
    criteria.offSet = c.offSet;
    criteria.rows = c.rows;
    const auto answer = search(criteria, ++id);
    EXPECT_EQ(answer.requestId, id) << c.keyword;
    EXPECT_EQ(answer.totalRows, c.total) << c.keyword << " / " << c.filter;
    EXPECT_EQ(names(answer), c.names) << c.keyword << " / " << c.filter;
    EXPECT_EQ(answer.words.empty(), c.newSearch == 0) << c.keyword;
  }
}

TEST_F(SearchTaskService, LoggedOutSearchAnswersWithoutACall) {
  const std::size_t before = live_->relay().operations().size();
  setSession("");
  const std::int32_t id = requests->search(ownSearch("shoe"), -1);
  const auto answer = responder->search();
  EXPECT_EQ(answer.requestId, id);
  EXPECT_EQ(answer.totalRows, -1);
  EXPECT_TRUE(answer.records.empty());
  EXPECT_TRUE(answer.words.empty());
  EXPECT_TRUE(live_->relay().operations(before).empty());
}

TEST_F(SearchTaskService, RecordsChangeOnlyForTheirOwner) {
  const User ann = live_->newUser("owner");
  const User bob = live_->newUser("other");
  addProduct(ann, "ann lamp", "1.00");
  addProduct(ann, "ann kettle", "2.00");
  addProduct(bob, "bob lamp", "3.00");
  auto annProducts = productsOf(ann);
  const std::string lamp = annProducts.at("ann lamp").prodId;
  const std::string kettle = annProducts.at("ann kettle").prodId;
  const std::string bobLamp = productsOf(bob).at("bob lamp").prodId;

  // Bob names Ann's records: only his own is touched.
  setSession(bob.session);
  requests->deleteMyData({lamp, bobLamp});
  requests->updateTag("ann kettle", "stolen");
  requests->updateProduct({"hacked", "gone", "0.01", "", "", kettle});
  groups();
  annProducts = productsOf(ann);
  ASSERT_EQ(annProducts.size(), 2u);
  EXPECT_EQ(annProducts.at("ann kettle").prodPrice, "2.00");
  EXPECT_EQ(annProducts.at("ann kettle").tags, std::vector<std::string>{});
  EXPECT_TRUE(productsOf(bob).empty());

  // Ann changes her own.
  setSession(ann.session);
  requests->updateTag("ann kettle", "mine");
  requests->updateProduct({"ann teapot", "porcelain", "5.00", "", "", kettle});
  requests->deleteMyData({lamp});
  groups();
  annProducts = productsOf(ann);
  ASSERT_EQ(annProducts.size(), 1u);
  const Vdra::VdraProductData& teapot = annProducts.begin()->second;
  EXPECT_EQ(teapot.prodName, "ann teapot");
  EXPECT_EQ(teapot.prodDesc, "porcelain");
  EXPECT_EQ(teapot.prodPrice, "5.00");
  EXPECT_EQ(teapot.prodId, kettle);
  EXPECT_EQ(teapot.tags, std::vector<std::string>{"mine"});
}

TEST_F(SearchTaskService, GroupEditsGoAddsAndUpdatesFirstThenOneDelete) {
  const User ann = live_->newUser("grouper");
  setSession(ann.session);
  const auto edit = [](const std::string& name, const std::string& id, std::vector<std::string> members,
                       unsigned char operation) {
    Vdra::VdraGroupEdit e;
    e.group = {name, id, std::move(members)};
    e.operation = operation;
    return e;
  };
  requests->updateMyGroups(
      {edit("team", "0", {"x"}, 1), edit("old", "0", {"y"}, 1), edit("keep", "0", {"z"}, 1)});
  std::map<std::string, std::string> ids;
  for (const auto& group : groups()) ids[group.name] = group.id;
  ASSERT_EQ(ids.size(), 3u);

  const std::size_t before = live_->relay().operations().size();
  // Listed first, the delete of "team" still goes last: adding a second "team" is refused.
  requests->updateMyGroups({edit("team", ids["team"], {}, 3), edit("team", "0", {"w"}, 1),
                            edit("kept", ids["keep"], {"z", "v"}, 2), edit("odd", ids["old"], {}, 9),
                            edit("old", ids["old"], {}, 3)});
  const auto after = groups();
  EXPECT_EQ(live_->relay().operations(before),
            (std::vector<std::string>{"addgroup", "updategroup", "deletegroup", "getgroups"}));
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].name, "kept");
  EXPECT_EQ(after[0].id, ids["keep"]);
  std::vector<std::string> members = after[0].members;
  std::sort(members.begin(), members.end());
  EXPECT_EQ(members, (std::vector<std::string>{"v", "z"}));
}

TEST_F(SearchTaskService, StatisticsAndLeaderBoardReachEveryResponder) {
  const User ann = live_->newUser("leader");
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"})
    addProduct(ann, name, "1");
  RecordingResponder* other = newResponder();
  Vdra::getUIRequestHandler(other);
  const Vdra::VdraStatsResult direct = VdraServiceClient::custstats("");
  postTimer(Vdra::CUST_STATS);
  postTimer(Vdra::LDR_BOARD);
  for (RecordingResponder* r : {responder, other}) {
    EXPECT_EQ(r->stats(1), (std::map<std::string, std::string>{{"Online", direct.onlineUsers},
                                                               {"Registered", direct.regUsers}}));
    const auto board = r->board(1);
    EXPECT_FALSE(board.empty());
    EXPECT_EQ(board.count(ann.name) ? board.at(ann.name) : "", "12");
  }
}

}  // namespace
