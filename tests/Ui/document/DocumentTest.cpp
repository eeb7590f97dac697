// The document without a service: answers arriving from another thread, the user filter,
// record removal and group edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../UiHome.h"
#include "../UiRecording.h"
#include "Ui/document/CVindarauiDoc.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/request/VdraUIResponseInterface.h"

namespace {

using ui_test::RecordingWindow;
using Message = RecordingWindow::Message;

Vdra::VdraProductRecord product(const std::string& name, const std::string& user, const std::string& id) {
  Vdra::VdraProductRecord record;
  record.prodName = name;
  record.enteredBy = user;
  record.prodId = id;
  record.prodImage = std::string("\x89PNG\0\x01", 6);
  return record;
}

// A document with a main view (0xE901) in a frame, its session started.
class Document : public testing::Test {
 protected:
  void SetUp() override {
    frame.create(nullptr, 0, {0, 0, 300, 200});
    view.create(&frame, CVindarauiDoc::kMainViewId, {0, 0, 100, 100});
    doc = std::make_unique<CVindarauiDoc>();
    doc->OnNewDocument();
    doc->AddView(&view);
    doc->StartSession();
    frame.messages.clear();
  }

  // Hands `answer` to the document's handler on a thread of its own, as the Search task does,
  // and handles the GUI thread's events until the view or the frame has heard of it.
  void answer(const std::function<void(Vdra::VdraUIResponseInterface&)>& call) {
    const std::size_t before = frame.messages.size();
    std::thread search([&] { call(*doc->responder()); });
    search.join();
    ASSERT_TRUE(ui_test::pumpUntil([&] { return frame.messages.size() > before; }));
  }

  ui_test::UiHome home;
  RecordingWindow frame;
  RecordingWindow view;
  std::unique_ptr<CVindarauiDoc> doc;
};

TEST_F(Document, SearchAnswersAreFiledOnTheGuiThread) {
  VdraQuery& query = doc->GetQuery(7);
  query.keyword = "phone";
  query.timeRange = "week";
  query.state = 1;
  const std::int32_t number = doc->Search(query);
  ASSERT_GT(number, 0);

  // A stale number is dropped without a word; the real answer follows it.
  answer([&](Vdra::VdraUIResponseInterface& r) {
    r.onSearchResults(number + 1, {product("old", "amy", "9")}, {}, 1);
    r.onSearchResults(number, {product("a", "amy", "1"), product("b", "bob", "2")},
                      {{3, "phone"}, {2, "black"}, {1, "case"}}, 42);
  });
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0],
            (Message{Vdra::WM_SEARCH_RESULTS, reinterpret_cast<std::uintptr_t>(&query), 1}));
  EXPECT_EQ(frame.messages.back(), (Message{Vdra::WM_PING_RESULT, 0, 0}));
  EXPECT_EQ(query.state, 0);
  EXPECT_EQ(query.totalRows, 42);
  EXPECT_EQ(query.rowCount, 2);
  EXPECT_EQ(query.resultRows[1]->itemName, "b");
  EXPECT_EQ(query.resultRows[0]->imageBytes.size(), 6u);
  ASSERT_TRUE(query.refine);
  EXPECT_EQ(query.refine->words, (std::vector<std::pair<std::string, int>>{{"black", 2}, {"case", 1}}));
  EXPECT_EQ(query.refine->timeRangeIndex, 3);

  // More rows travel under the same number; the refine data stays when asked to.
  query.state = 4;
  query.keepRefine = true;
  EXPECT_EQ(doc->Search(query), number);
  VdraRefineData* refine = query.refine.get();
  answer([&](Vdra::VdraUIResponseInterface& r) {
    r.onSearchResults(number, {product("c", "cy", "3")}, {{5, "new"}}, 99);
  });
  EXPECT_EQ(view.messages.back().lParam, 4);
  EXPECT_EQ(query.rowCount, 3);
  EXPECT_EQ(query.totalRows, 42);
  EXPECT_EQ(query.refine.get(), refine);
  EXPECT_FALSE(query.keepRefine);

  // A new search replaces the number: the old one's answers no longer count. No answer (-1)
  // tells the frame the service is out of reach.
  query.state = 1;
  const std::int32_t next = doc->Search(query);
  EXPECT_NE(next, number);
  answer([&](Vdra::VdraUIResponseInterface& r) {
    r.onSearchResults(number, {product("late", "amy", "8")}, {}, 5);
    r.onSearchResults(next, {}, {}, -1);
  });
  EXPECT_EQ(query.totalRows, -1);
  EXPECT_EQ(query.rowCount, 0);
  EXPECT_FALSE(query.refine);
  EXPECT_EQ(frame.messages.back(), (Message{Vdra::WM_PING_RESULT, 1, 0}));

  // A closed tab's answers are dropped.
  query.state = 1;
  const std::int32_t closed = doc->Search(query);
  doc->CloseQuery(7);
  const std::size_t heard = view.messages.size();
  const std::size_t frameHeard = frame.messages.size();
  doc->responder()->onSearchResults(closed, {product("x", "amy", "1")}, {}, 1);
  doc->responder()->onStats({});  // a sync point: queued after the answer
  ASSERT_TRUE(ui_test::pumpUntil([&] { return frame.messages.size() >= frameHeard + 2; }));
  EXPECT_EQ(view.messages.size(), heard);
}

TEST_F(Document, StatisticsLeadersAndGroups) {
  answer([](Vdra::VdraUIResponseInterface& r) {
    r.onLeaderBoard({{"bob", "7"}, {"amy", " 12"}, {"cy", "x"}});
  });
  std::vector<std::string> order;
  for (const auto& [user, figure] : doc->leaderBoard()) order.push_back(user);
  EXPECT_EQ(order, (std::vector<std::string>{"amy", "bob", "cy"}));
  EXPECT_EQ(view.messages.back().message, Vdra::WM_LEADERBOARD_UPDATED);
  EXPECT_EQ(frame.messages,
            (std::vector<Message>{{Vdra::WM_LEADERBOARD_REFRESH, 0, 0}, {Vdra::WM_PING_RESULT, 0, 0}}));

  frame.messages.clear();
  view.messages.clear();
  answer([](Vdra::VdraUIResponseInterface& r) { r.onStats({}); });
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(frame.messages,
            (std::vector<Message>{{Vdra::WM_STATS_REFRESH, 0, 0}, {Vdra::WM_PING_RESULT, 1, 0}}));
  answer([](Vdra::VdraUIResponseInterface& r) { r.onStats({{"Registered", "12"}, {"Online", "3"}}); });
  EXPECT_EQ(doc->GetRegisteredUsers(), "12");

  std::thread search([&] {
    doc->responder()->onMyGroups(
        {{"friends", "1", {"amy"}}, {"work", "2", {"bob"}}, {"friends", "3", {"cy", "dan"}}});
  });
  search.join();
  ASSERT_TRUE(ui_test::pumpUntil([&] { return !doc->groups().empty(); }));
  ASSERT_EQ(doc->groups().size(), 2u);
  EXPECT_EQ(doc->groups().at("friends").id, "3");
  EXPECT_EQ(doc->groups().at("friends").members, (std::vector<std::string>{"cy", "dan"}));
}

TEST_F(Document, GroupEditsLeaveDeletedGroupsOutAndClearTheMarks) {
  doc->SetMyGroups({{"a", "1", {"x"}}, {"b", "2", {"y"}}, {"c", "3", {}}});
  auto groups = doc->groups();
  groups["a"].operation = Vdra::VdraGroupEdit::kDelete;
  groups["b"].operation = Vdra::VdraGroupEdit::kUpdate;
  groups["new"] = {{"z"}, "0", Vdra::VdraGroupEdit::kAdd};
  doc->UpdateMyGroups(groups);
  std::vector<std::string> names;
  for (const auto& [name, entry] : doc->groups()) {
    names.push_back(name);
    EXPECT_EQ(entry.operation, 0) << name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "new"}));
}

TEST_F(Document, AnswersQueuedForAGoneDocumentAreDroppedUnrun) {
  doc->responder()->onLeaderBoard({{"amy", "1"}});
  doc.reset();
  platform::ui::Application::processEvents();
  EXPECT_TRUE(frame.messages.empty());
}

TEST(DocumentCriteria, UserFilterBecomesTheServicesUserFlag) {
  struct Case {
    int filter;
    int flag;
    std::vector<std::string> users;
  } cases[] = {
      {0, 0, {}}, {1, 2, {"me"}}, {2, 2, {"amy", "bob"}}, {3, 1, {"amy", "bob"}}, {7, 1, {"amy", "bob"}},
  };
  for (const auto& c : cases) {
    VdraQuery query;
    query.userFlag = c.filter;
    query.users = {"amy", "bob"};
    query.keyword = "k";
    query.offSet = 10;
    const auto criteria = CVindarauiDoc::CriteriaFor(query, "me");
    EXPECT_EQ(criteria.userFlag, c.flag) << c.filter;
    EXPECT_EQ(criteria.users, c.users) << c.filter;
    EXPECT_EQ(criteria.searchFlag, 7);
    EXPECT_EQ(criteria.rows, 5);
    EXPECT_EQ(criteria.offSet, 10);
    EXPECT_EQ(criteria.newSearch, 1);
  }
}

class DeleteRecords : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) {
      query.resultRows.push_back(
          std::make_unique<VdraResultRow>(product("p" + std::to_string(i), "", std::to_string(i))));
    }
    query.rowCount = 5;
    query.totalRows = 20;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& row : query.resultRows) out.push_back(row->itemName);
    return out;
  }

  ui_test::UiHome home;
  CVindarauiDoc doc;  // nobody logged in: rows of the empty user name are the user's own
  VdraQuery query;
};

TEST_F(DeleteRecords, EachListedRowGoesOnceAndOutOfRangeIndexesAreSkipped) {
  EXPECT_TRUE(doc.DeleteRecords(query, {3, 1, 3, 9, -1}, false));
  EXPECT_EQ(names(), (std::vector<std::string>{"p0", "p2", "p4"}));
  EXPECT_EQ(query.rowCount, 3);
  EXPECT_EQ(query.totalRows, 18);
}

TEST_F(DeleteRecords, AnotherUsersRowStopsAServiceDeletion) {
  query.resultRows[2]->user = "bob";
  EXPECT_FALSE(doc.DeleteRecords(query, {0, 2}, true));
  EXPECT_EQ(names().size(), 5u);
  EXPECT_TRUE(doc.DeleteRecords(query, {0, 2}, false));  // leaving only the view: no check
  EXPECT_EQ(names(), (std::vector<std::string>{"p1", "p3", "p4"}));
  EXPECT_TRUE(doc.DeleteRecords(query, {0, 42}, true));  // the bad index names nobody's row
  EXPECT_EQ(query.rowCount, 2);
}

}  // namespace
