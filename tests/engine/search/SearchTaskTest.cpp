#include "engine/search/VdraSearchTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../support/RecordingResponder.h"
#include "../support/TestSession.h"
#include "ServiceEndpoint.h"
#include "SoapStubServer.h"
#include "engine/core/VdraMessage.h"
#include "engine/request/VdraUIReqHandler.h"
#include "engine/core/VdraSession.h"

namespace {

using engine_test::newResponder;
using engine_test::RecordingResponder;
using engine_test::setSession;
using testing_support::ScopedEndpoint;
using testing_support::SoapStubServer;

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The answers of a small service: two products, word counts, groups, statistics and a leader
// board with a user listed twice.
std::string cannedAnswer(const SoapStubServer::Call& call) {
  const std::string& op = call.operation;
  if (op == "advancedSearch") {
    return SoapStubServer::response(
        op,
        "<getProdDataByNameResult>25</getProdDataByNameResult><Results>"
        "<pdv><prodName>Red "
        "shoe</prodName><prodDesc>leather</prodDesc><prodURL>http://shop.example/1</prodURL>"
        "<prodPrice>10.00</prodPrice><dataTpl></dataTpl><prodImage>71 73 0 "
        "</prodImage><prodReview>nice</prodReview>"
        "<otherData>tax=1.00;shipping=;coupon=ABC;x;tax=2.00</otherData><enteredBy>ann</enteredBy>"
        "<dateEntered>2024-01-02</dateEntered><prodId>11</prodId><category></category>"
        "<tagsv>summer</tagsv><tagsv>sale</tagsv></pdv>"
        "<pdv><prodName>Blue shoe</prodName><prodId>12</prodId></pdv></Results>"
        "<WordObjects><wv><word>shoe</word><count>2</count></wv><wv><word>red</word><count>1</count></wv>"
        "</WordObjects>");
  }
  if (op == "getgroups") {
    return SoapStubServer::response(op,
                                    "<result>1</result><Results><ugv><gname>friends</gname><gid>5</gid>"
                                    "<gmembers>ann</gmembers><gmembers>bob</gmembers></ugv></Results>");
  }
  if (op == "custstats") {
    const bool valid = call.body.find("<userid>sess-1</userid>") != std::string::npos;
    return SoapStubServer::response(op,
                                    std::string("<statResult>") + (valid ? "1" : "0") +
                                        "</statResult><regUsers>120</regUsers><onlineUsers>7</onlineUsers>");
  }
  if (op == "leaderboard") {
    return SoapStubServer::response(op,
                                    "<result>1</result><Results><vls><user>bob</user><stats>9</stats></vls>"
                                    "<vls><user>ann</user><stats>5</stats></vls>"
                                    "<vls><user>bob</user><stats>1</stats></vls></Results>");
  }
  if (op == "UpdateTags" || op == "addgroup" || op == "updategroup" || op == "deletegroup" ||
      op == "CleanupMyData" || op == "UpdateProduct") {
    return SoapStubServer::response(op, "<response>ok</response>");
  }
  return "";
}

// A Search task against the recording service; the endpoint is set before the task's thread
// starts and stays for the whole test.
class SearchTask : public testing::Test {
 protected:
  SearchTask() : service(cannedAnswer), endpoint(service.endpoint()) {}
  void SetUp() override {
    Vdra::VdraTask::create<Vdra::VdraSearchTask>();
    Vdra::VdraTask::startAll();
    responder = newResponder();
    requests = Vdra::getUIRequestHandler(responder);
    setSession("sess-1");
  }
  void TearDown() override {
    Vdra::VdraTask::stopAll();
    Vdra::VdraTask::deleteAll();
    setSession("");
  }
  void postTimer(std::uint32_t code) {
    Vdra::VdraMsgPtr timer(new Vdra::VdraNetTimerMsg(code));
    Vdra::VdraTask::find("Search")->post(timer.get());
  }
  // Waits until every request posted so far has been handled.
  void drain(std::size_t groupAnswers) {
    requests->getMyGroups();
    responder->groups(groupAnswers);
  }
  std::vector<SoapStubServer::Call> callsOf(const std::string& operation) {
    std::vector<SoapStubServer::Call> found;
    for (const auto& call : service.calls()) {
      if (call.operation == operation) found.push_back(call);
    }
    return found;
  }

  SoapStubServer service;
  ScopedEndpoint endpoint;
  RecordingResponder* responder = nullptr;
  Vdra::VdraUIRequestInterface* requests = nullptr;
};

TEST_F(SearchTask, LoggedOutSearchIsAnsweredWithoutACall) {
  setSession("");
  const std::int32_t id = requests->search(Vdra::VdraSearchCriteria{}, -1);
  const auto answer = responder->search();
  EXPECT_EQ(answer.requestId, id);
  EXPECT_EQ(answer.totalRows, -1);
  EXPECT_TRUE(answer.records.empty());
  EXPECT_TRUE(answer.words.empty());
  EXPECT_TRUE(service.calls().empty());
}

TEST_F(SearchTask, SearchResultsBecomeRecordsWithAttributes) {
  Vdra::VdraSearchCriteria criteria;
  criteria.keyword = R"(shoes "red dress" -cheap or blue)";
  criteria.url = "-\"my shop\" shoes";
  criteria.filter = "leather";
  criteria.newSearch = 1;
  criteria.rows = 20;
  const std::int32_t id = requests->search(criteria, -1);
  const auto answer = responder->search();
  EXPECT_EQ(answer.requestId, id);
  EXPECT_EQ(answer.totalRows, 25);
  ASSERT_EQ(answer.records.size(), 2u);
  const Vdra::VdraProductRecord& red = answer.records[0];
  EXPECT_EQ(red.prodName, "Red shoe");
  EXPECT_EQ(red.prodDesc, "leather");
  EXPECT_EQ(red.prodPrice, "10.00");
  EXPECT_EQ(red.prodURL, "http://shop.example/1");
  EXPECT_EQ(red.enteredBy, "ann");
  EXPECT_EQ(red.dateEntered, "2024-01-02");
  EXPECT_EQ(red.prodReview, "nice");
  EXPECT_EQ(red.prodId, "11");
  EXPECT_EQ(red.tags, (std::vector<std::string>{"summer", "sale"}));
  EXPECT_EQ(red.prodImage, std::string("GI\0", 3));
  const std::map<std::string, std::string> attributes = {{"coupon", "ABC"}, {"tax", "2.00"}};
  EXPECT_EQ(red.attributes, attributes);
  EXPECT_EQ(answer.records[1].prodName, "Blue shoe");
  EXPECT_TRUE(answer.records[1].attributes.empty());
  ASSERT_EQ(answer.words.size(), 2u);
  EXPECT_EQ(answer.words[0].word, "shoe");
  EXPECT_EQ(answer.words[0].count, 2);

  const auto searches = callsOf("advancedSearch");
  ASSERT_EQ(searches.size(), 1u);
  const std::string& body = searches[0].body;
  for (const char* term :
       {"<keywords>+shoes</keywords>", R"(<keywords>+"red dress"</keywords>)", "<keywords>-cheap</keywords>",
        "<keywords>blue</keywords>", R"(<websites>-"my shop"</websites>)", "<websites>shoes</websites>",
        "<rows>20</rows>", "<newSearch>1</newSearch>"}) {
    EXPECT_NE(body.find(term), std::string::npos) << term << "\n" << body;
  }
  EXPECT_EQ(body.find("leather"), std::string::npos) << "a new search leaves the filter out";
}

TEST_F(SearchTask, FilterJoinsTheKeywordsOfARunningSearch) {
  Vdra::VdraSearchCriteria criteria;
  criteria.keyword = "shoes";
  criteria.filter = "leather";
  criteria.newSearch = 0;
  requests->search(criteria, 3);
  EXPECT_EQ(responder->search().requestId, 3);
  const auto searches = callsOf("advancedSearch");
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_NE(searches[0].body.find("<keywords>+leather</keywords>"), std::string::npos) << searches[0].body;
}

TEST_F(SearchTask, GroupEditsGoOutAddsAndUpdatesFirstThenOneDelete) {
  const auto edit = [](const char* name, const char* id, unsigned char operation) {
    Vdra::VdraGroupEdit e;
    e.group = {name, id, {"ann"}};
    e.operation = operation;
    return e;
  };
  requests->updateMyGroups({edit("new", "0", 1), edit("old1", "5", 3), edit("odd", "8", 9),
                            edit("old2", "6", 3), edit("renamed", "7", 2)});
  drain(1);
  EXPECT_EQ(service.operations(),
            (std::vector<std::string>{"addgroup", "updategroup", "deletegroup", "getgroups"}));
  const auto deletes = callsOf("deletegroup");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_NE(deletes[0].body.find("<strVec>5</strVec><strVec>6</strVec>"), std::string::npos)
      << deletes[0].body;
  const auto groups = responder->groups(1);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].name, "friends");
  EXPECT_EQ(groups[0].id, "5");
  EXPECT_EQ(groups[0].members, (std::vector<std::string>{"ann", "bob"}));
}

TEST_F(SearchTask, RecordRequestsCallTheServiceAndAreNotAnswered) {
  requests->updateTag("Red shoe", "summer, sale");
  requests->updateProduct({"N", "D", "P", "", "", "11"});
  requests->deleteMyData({"11", "12"});
  drain(1);
  EXPECT_EQ(service.operations(),
            (std::vector<std::string>{"UpdateTags", "UpdateProduct", "CleanupMyData", "getgroups"}));
  const std::string tags = callsOf("UpdateTags").at(0).body;
  EXPECT_EQ(occurrences(tags, "<tags>"), 1u) << "the tags text is one tag";
  EXPECT_NE(tags.find("<tags>summer, sale</tags>"), std::string::npos) << tags;
  const std::string product = callsOf("UpdateProduct").at(0).body;
  for (const char* field : {"<prodName>N</prodName>", "<prodDesc>D</prodDesc>", "<prodPrice>P</prodPrice>",
                            "<prodId>11</prodId>"}) {
    EXPECT_NE(product.find(field), std::string::npos) << field << "\n" << product;
  }
  const std::string cleanup = callsOf("CleanupMyData").at(0).body;
  EXPECT_NE(cleanup.find("<strVec>11</strVec><strVec>12</strVec>"), std::string::npos) << cleanup;
  EXPECT_NE(cleanup.find("<guid>sess-1</guid>"), std::string::npos) << cleanup;
  EXPECT_EQ(responder->answerCount(), 1u) << "only the group list was answered";
}

TEST_F(SearchTask, StatisticsAndLeaderBoardAreBroadcastToEveryResponder) {
  RecordingResponder* other = newResponder();
  Vdra::getUIRequestHandler(other);
  postTimer(Vdra::CUST_STATS);
  postTimer(Vdra::LDR_BOARD);
  for (RecordingResponder* r : {responder, other}) {
    EXPECT_EQ(r->stats(1), (std::map<std::string, std::string>{{"Online", "7"}, {"Registered", "120"}}));
    EXPECT_EQ(r->board(1), (std::map<std::string, std::string>{{"ann", "5"}, {"bob", "9"}}));
  }
  setSession("");         // the next statistics come back with statResult 0: an empty map, still broadcast
  postTimer(Vdra::PING);  // not the Search task's: ignored
  postTimer(Vdra::CUST_STATS);
  for (RecordingResponder* r : {responder, other}) EXPECT_TRUE(r->stats(2).empty());
  EXPECT_EQ(service.operations(), (std::vector<std::string>{"custstats", "leaderboard", "custstats"}));
}

TEST_F(SearchTask, UnreachableServiceGivesEmptyAnswers) {
  ScopedEndpoint down(testing_support::unreachableEndpoint());
  postTimer(Vdra::CUST_STATS);
  postTimer(Vdra::LDR_BOARD);
  requests->search(Vdra::VdraSearchCriteria{}, 4);
  EXPECT_TRUE(responder->stats().empty());
  EXPECT_TRUE(responder->board().empty());
  const auto answer = responder->search();
  EXPECT_EQ(answer.requestId, 4);
  EXPECT_EQ(answer.totalRows, -1);
  EXPECT_TRUE(answer.records.empty());
  requests->getMyGroups();
  EXPECT_TRUE(responder->groups().empty());
}

}  // namespace
