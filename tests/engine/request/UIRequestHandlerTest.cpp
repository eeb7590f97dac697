#include "engine/request/VdraUIReqHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../support/RecordingResponder.h"
#include "engine/core/VdraTask.h"
#include "engine/request/VdraUIReqMsg.h"
#include "platform/core/Trace.h"

namespace {

using engine_test::newResponder;
using namespace std::chrono_literals;

// The fields of a request as the target took it.
struct TakenRequest {
  std::uint32_t code = 0;
  std::int32_t requestId = 0;
  Vdra::VdraUIResponseInterface* responder = nullptr;
  Vdra::VdraProductRecord product;
  Vdra::VdraSearchCriteria criteria;
  std::vector<std::string> ids;
  std::vector<Vdra::VdraGroupEdit> groupEdits;
};

// A request target that keeps a copy of every request it takes. While `gate` is closed it waits
// before taking the next one, so tests can pile requests up.
class CapturingTarget : public Vdra::VdraTask {
 public:
  CapturingTarget() : VdraTask("RequestTarget") { Vdra::setUIRequestTarget(this); }
  ~CapturingTarget() override {
    queue().close();
    Vdra::clearUIRequestTarget(this);
  }
  int init() override { return 0; }
  int stop() override {
    Vdra::clearUIRequestTarget(this);
    openGate();
    return 0;
  }
  void processEvent(Vdra::VdraMessage* message) override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
    const auto& request = static_cast<const Vdra::VdraUIReqMsg&>(*message);
    taken_.push_back({request.code, request.requestId, request.responder, request.product, request.criteria,
                      request.ids, request.groupEdits});
    changed_.notify_all();
  }

  void closeGate() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void openGate() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until n requests were taken and returns them.
  const std::vector<TakenRequest>& taken(std::size_t n) {
    std::unique_lock lock(mutex_);
    EXPECT_TRUE(changed_.wait_for(lock, 10s, [&] { return taken_.size() >= n; })) << "only " << taken_.size();
    return taken_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;                 // guarded by mutex_
  std::vector<TakenRequest> taken_;  // guarded by mutex_; read by the test after taken()
};

class UIRequestHandler : public testing::Test {
 protected:
  void SetUp() override {
    target = Vdra::VdraTask::create<CapturingTarget>();
    Vdra::VdraTask::startAll();
  }
  void TearDown() override {
    Vdra::VdraTask::stopAll();
    Vdra::VdraTask::deleteAll();
  }
  CapturingTarget* target = nullptr;
};

TEST_F(UIRequestHandler, RequestNumbersCountUpWithinEachHandlersOwnRange) {
  auto* firstResponder = newResponder();
  Vdra::VdraUIRequestInterface* first = Vdra::getUIRequestHandler(firstResponder);
  Vdra::VdraUIRequestInterface* second = Vdra::getUIRequestHandler(newResponder());
  EXPECT_EQ(Vdra::getUIRequestHandler(firstResponder), first);
  ASSERT_NE(first, second);

  const Vdra::VdraSearchCriteria criteria;
  const std::int32_t a = first->search(criteria, -1);
  const std::int32_t b = first->search(criteria, -1);
  EXPECT_EQ(first->search(criteria, 42), 42);
  EXPECT_EQ(first->search(criteria, 0), 0);
  const std::int32_t c = first->search(criteria, -7);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, b + 1) << "a given number leaves the counter alone";
  const std::int32_t d = second->search(criteria, -1);
  for (const std::int32_t number : {a, b, c, d}) {
    EXPECT_GE(number, 1);
    EXPECT_LE(number, std::numeric_limits<std::int32_t>::max());
    EXPECT_NE(number % (1 << Vdra::VdraUIReqHandler::kRangeBits), 0) << "never a range's own start";
  }
  EXPECT_NE(a >> Vdra::VdraUIReqHandler::kRangeBits, d >> Vdra::VdraUIReqHandler::kRangeBits);

  const auto& taken = target->taken(6);
  const std::vector<std::int32_t> sent = {a, b, 42, 0, c, d};
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(taken[i].requestId, sent[i]);
}

TEST_F(UIRequestHandler, HandlerRangesNeverOverflowOrRepeatANumber) {
  // The last of the 2048 ranges ends at INT32_MAX; a handler that has used its whole range
  // starts again at its own first number, never at another handler's.
  // Handlers without a target: every request is dropped with a trace line, silenced here.
  auto previous = platform::setTraceSink([](std::string_view) {});
  Vdra::VdraUIReqHandler last(nullptr, nullptr, 2047);
  const Vdra::VdraSearchCriteria criteria;
  const std::int32_t firstNumber = last.search(criteria, -1);
  EXPECT_EQ(firstNumber, 2047 * (1 << 20) + 1);
  std::int32_t number = firstNumber;
  for (int i = 1; i < (1 << 20) - 1; ++i) number = last.search(criteria, -1);
  EXPECT_EQ(number, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(last.search(criteria, -1), firstNumber);
  Vdra::VdraUIReqHandler wrapped(nullptr, nullptr, 2048);
  EXPECT_EQ(wrapped.search(criteria, -1), 1);
  platform::setTraceSink(previous);
}

TEST_F(UIRequestHandler, EachOperationCarriesItsPayloadAndOnlyAnsweredOnesAResponder) {
  auto* responder = newResponder();
  Vdra::VdraUIRequestInterface* handler = Vdra::getUIRequestHandler(responder);
  Vdra::VdraSearchCriteria criteria;
  criteria.keyword = "shoes";
  criteria.users = {"ann", "bob"};
  criteria.rows = 20;
  handler->search(criteria, 5);
  handler->deleteMyData({"11", "12"});
  handler->updateTag("Red Shoe", "summer, sale");
  handler->updateProduct({"N", "D", "P", "u1", "u2", "R"});
  handler->getMyGroups();
  Vdra::VdraGroupEdit edit;
  edit.group = {"friends", "7", {"ann"}};
  edit.operation = 2;
  handler->updateMyGroups({edit});
  EXPECT_EQ(handler->setUserValue(9), 9);

  const auto& taken = target->taken(6);
  ASSERT_EQ(taken.size(), 6u) << "setUserValue posts nothing";
  struct Expected {
    std::uint32_t code;
    bool answered;
  };
  const Expected expected[] = {
      {Vdra::VdraUIReqMsg::SEARCH, true},       {Vdra::VdraUIReqMsg::DELETE_MYDATA, false},
      {Vdra::VdraUIReqMsg::UPDATE_TAG, false},  {Vdra::VdraUIReqMsg::UPDATE_PRODUCT, false},
      {Vdra::VdraUIReqMsg::GET_MYGROUPS, true}, {Vdra::VdraUIReqMsg::UPDATE_MYGROUPS, true}};
  for (std::size_t i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(taken[i].code, expected[i].code) << i;
    EXPECT_EQ(taken[i].responder, expected[i].answered ? responder : nullptr) << i;
  }
  EXPECT_EQ(taken[0].criteria.keyword, "shoes");
  EXPECT_EQ(taken[0].criteria.users, (std::vector<std::string>{"ann", "bob"}));
  EXPECT_EQ(taken[0].criteria.rows, 20);
  EXPECT_EQ(taken[1].ids, (std::vector<std::string>{"11", "12"}));
  EXPECT_EQ(taken[2].criteria.keyword, "Red Shoe");
  EXPECT_EQ(taken[2].criteria.category, "summer, sale");
  const Vdra::VdraProductRecord& product = taken[3].product;
  EXPECT_EQ(product.prodName, "N");
  EXPECT_EQ(product.prodDesc, "D");
  EXPECT_EQ(product.prodPrice, "P");
  EXPECT_EQ(product.prodId, "R");
  EXPECT_TRUE(product.prodURL.empty() && product.enteredBy.empty() && product.prodReview.empty());
  ASSERT_EQ(taken[5].groupEdits.size(), 1u);
  EXPECT_EQ(taken[5].groupEdits[0].group.name, "friends");
  EXPECT_EQ(taken[5].groupEdits[0].group.members, (std::vector<std::string>{"ann"}));
  EXPECT_EQ(taken[5].groupEdits[0].operation, 2);
}

TEST_F(UIRequestHandler, RequestsKeepTheirOrderWhenTheQueueIsFull) {
  Vdra::VdraUIRequestInterface* handler = Vdra::getUIRequestHandler(newResponder());
  target->closeGate();
  // More than the queue holds; none of these calls may wait for the target.
  const Vdra::VdraSearchCriteria criteria;
  for (int i = 0; i < 15; ++i) handler->search(criteria, 100 + i);
  handler->updateMyGroups({});
  handler->getMyGroups();
  target->openGate();
  const auto& taken = target->taken(17);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(taken[i].requestId, 100 + i);
  EXPECT_EQ(taken[15].code, Vdra::VdraUIReqMsg::UPDATE_MYGROUPS);
  EXPECT_EQ(taken[16].code, Vdra::VdraUIReqMsg::GET_MYGROUPS);
}

TEST_F(UIRequestHandler, RequestsWithoutATargetAreDroppedWithATraceLine) {
  std::vector<std::string> lines;
  auto previous = platform::setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  Vdra::setUIRequestTarget(nullptr);
  Vdra::VdraUIRequestInterface* orphan = Vdra::getUIRequestHandler(newResponder());
  Vdra::setUIRequestTarget(target);
  orphan->getMyGroups();
  EXPECT_EQ(orphan->search(Vdra::VdraSearchCriteria{}, 3), 3);
  // A handler whose target has stopped drops its requests too.
  Vdra::VdraUIRequestInterface* handler = Vdra::getUIRequestHandler(newResponder());
  Vdra::clearUIRequestTarget(target);
  handler->getMyGroups();
  platform::setTraceSink(previous);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("no request target"), std::string::npos) << lines[0];
  EXPECT_NE(lines[2].find("dropped"), std::string::npos) << lines[2];
  EXPECT_EQ(Vdra::getUIRequestHandler(nullptr), nullptr);
}

TEST_F(UIRequestHandler, BroadcastsReachEveryRegisteredResponder) {
  // Responders registered by earlier tests of this program are answered too; only the order of
  // the ones made here is checked.
  auto* one = newResponder();
  auto* two = newResponder();
  Vdra::getUIRequestHandler(two);
  Vdra::getUIRequestHandler(one);
  Vdra::broadcastStats({{"Registered", "5"}, {"Online", "2"}});
  Vdra::broadcastLeaderBoard({{"ann", "12"}});
  for (auto* responder : {one, two}) {
    EXPECT_EQ(responder->stats().at("Registered"), "5");
    EXPECT_EQ(responder->board().at("ann"), "12");
  }
}

// A responder that holds every broadcast inside its call until the test lets it go.
class BlockingResponder : public engine_test::RecordingResponder {
 public:
  void onStats(const std::map<std::string, std::string>& stats) override {
    std::unique_lock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return let_go_; });
    lock.unlock();
    RecordingResponder::onStats(stats);
    // The call is still using the responder here: a release must not have returned yet.
    if (released_ != nullptr && released_->load()) releasedDuringCall_ = true;
  }
  void watchRelease(const std::atomic<bool>* released) { released_ = released; }
  bool releasedDuringCall() const { return releasedDuringCall_; }
  void waitEntered() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return entered_; });
  }
  void letGo() {
    std::lock_guard lock(mutex_);
    let_go_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool let_go_ = false;
  const std::atomic<bool>* released_ = nullptr;
  std::atomic<bool> releasedDuringCall_{false};
};

TEST_F(UIRequestHandler, ReleasedRespondersAreNoLongerReached) {
  auto released = std::make_unique<engine_test::RecordingResponder>();
  auto* kept = newResponder();
  Vdra::getUIRequestHandler(released.get());
  Vdra::getUIRequestHandler(kept);
  Vdra::releaseUIRequestHandler(released.get());
  Vdra::broadcastStats({{"Registered", "7"}});
  EXPECT_EQ(kept->stats().at("Registered"), "7");
  EXPECT_EQ(released->answerCount(), 0u);
  Vdra::releaseUIRequestHandler(released.get());  // a second release does nothing
}

TEST_F(UIRequestHandler, ReleaseWaitsForABroadcastInProgress) {
  auto blocking = std::make_unique<BlockingResponder>();
  std::atomic<bool> released{false};
  blocking->watchRelease(&released);
  Vdra::getUIRequestHandler(blocking.get());
  std::thread broadcaster([] { Vdra::broadcastStats({{"Online", "3"}}); });
  blocking->waitEntered();
  std::thread releaser([&] {
    Vdra::releaseUIRequestHandler(blocking.get());
    released = true;
  });
  blocking->letGo();
  releaser.join();
  broadcaster.join();
  // The release came back only after the broadcast's call had finished with the responder.
  EXPECT_FALSE(blocking->releasedDuringCall());
  EXPECT_EQ(blocking->stats().at("Online"), "3");
  blocking.reset();
}

}  // namespace
