// Search requests per second through the Search task (request handler, relay, task queue,
// service call, conversion, answer) beside direct calls of the service client, both against a
// running vindara-service holding 100,000 products: the difference is the layer's own cost.
// One request at a time, as the user interface makes them; a new search (with word counts)
// and the next page of a running one. The service client writes its success lines to standard
// output; --benchmark_out keeps the figures apart from them.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ServiceEndpoint.h"
#include "ServiceProcess.h"
#include "ServiceSeed.h"
#include "engine/core/VdraTask.h"
#include "engine/request/VdraUIReqHandler.h"
#include "engine/request/VdraUIResponseInterface.h"
#include "engine/search/VdraSearchTask.h"
#include "engine/core/VdraSession.h"
#include "platform/core/Trace.h"
#include "vindaraws/VdraServiceClient.h"

namespace {

constexpr int kProducts = 100000;
constexpr int kRows = 20;

class WaitingResponder : public Vdra::VdraUIResponseInterface {
 public:
  void onSearchResults(std::int32_t, const std::vector<Vdra::VdraProductRecord>& records,
                       const std::vector<Vdra::VdraWordCount>&, std::int32_t totalRows) override {
    std::lock_guard lock(mutex_);
    ++answers_;
    failed_ += records.empty() || totalRows < 0;
    changed_.notify_all();
  }
  void onStats(const std::map<std::string, std::string>&) override {}
  void onLeaderBoard(const std::map<std::string, std::string>&) override {}
  void onMyGroups(const std::vector<Vdra::VdraGroupRecord>&) override {}
  void waitFor(std::size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return answers_ >= n; });
  }
  std::size_t failed() {
    std::lock_guard lock(mutex_);
    return failed_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t answers_ = 0;  // guarded by mutex_
  std::size_t failed_ = 0;   // guarded by mutex_
};

// The seeded service, the endpoint pointed at it and the engine's session set to its user;
// made once per run.
struct Service {
  Service()
      : process({"--workers", "2"},
                [this](const std::filesystem::path& database) {
                  session = bench_support::seedProducts(database, kProducts);
                }),
        endpoint(process.endpoint()) {
    platform::setTraceSink([](std::string_view) {});
    Vdra::sessionState().set(session, "");
    // The first search reads the database into the page cache; no measurement should pay it.
    Vdra::VdraAdvSearchRequest warm;
    warm.keywords = {"+red"};
    warm.searchFlag = 7;
    warm.rows = kRows;
    VdraServiceClient::advancedSearch(session, warm);
  }
  std::string session;
  testing_support::ServiceProcess process;
  testing_support::ScopedEndpoint endpoint;
};

Service& service() {
  static Service instance;
  return instance;
}

// state.range(0): 1 a new search, 0 the next page of a running one.
Vdra::VdraSearchCriteria criteria(const benchmark::State& state) {
  Vdra::VdraSearchCriteria c;
  c.keyword = "red";
  c.searchFlag = 7;
  c.orderBy = "prod_price ASC";
  c.rows = kRows;
  c.newSearch = static_cast<int>(state.range(0));
  c.offSet = c.newSearch != 0 ? 0 : kRows;
  return c;
}

void BM_DirectServiceCall(benchmark::State& state) {
  const std::string& session = service().session;
  const Vdra::VdraSearchCriteria c = criteria(state);
  Vdra::VdraAdvSearchRequest ads;
  ads.keywords = Vdra::VdraSearchTask::splitKeywords(c.keyword);
  ads.searchFlag = c.searchFlag;
  ads.orderBy = c.orderBy;
  ads.rows = c.rows;
  ads.offSet = c.offSet;
  ads.newSearch = c.newSearch;
  std::size_t failed = 0;
  for (auto _ : state) {
    Vdra::VdraSearchResult result = VdraServiceClient::advancedSearch(session, ads);
    failed += result.products.empty();
    benchmark::DoNotOptimize(result.products.size());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_DirectServiceCall)->Arg(1)->Arg(0)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SearchThroughTask(benchmark::State& state) {
  service();
  // Handlers stay registered for the process and keep the relay of the task they were made
  // for: each run gets a responder (and so a handler) of its own, kept to the end.
  static std::vector<std::unique_ptr<WaitingResponder>> responders;
  Vdra::VdraTask::create<Vdra::VdraSearchTask>();
  Vdra::VdraTask::startAll();
  WaitingResponder& responder = *responders.emplace_back(std::make_unique<WaitingResponder>());
  Vdra::VdraUIRequestInterface* requests = Vdra::getUIRequestHandler(&responder);
  const Vdra::VdraSearchCriteria c = criteria(state);
  std::size_t sent = 0;
  for (auto _ : state) {
    requests->search(c, -1);
    responder.waitFor(++sent);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["failed"] = static_cast<double>(responder.failed());
  Vdra::VdraTask::stopAll();
  Vdra::VdraTask::deleteAll();
}
BENCHMARK(BM_SearchThroughTask)->Arg(1)->Arg(0)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
