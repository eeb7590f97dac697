// Search requests per second through the Search task (request handler, relay, task queue,
// service call, conversion, answer) beside direct calls of the service client against the same
// loopback service: the difference is the layer's own cost. The service is the tests' recording
// server with a canned page of 20 products.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <string>

#include "ServiceEndpoint.h"
#include "SoapStubServer.h"
#include "engine/core/VdraTask.h"
#include "engine/request/VdraUIReqHandler.h"
#include "engine/request/VdraUIResponseInterface.h"
#include "engine/search/VdraSearchTask.h"
#include "engine/session/VdraSession.h"
#include "platform/core/Trace.h"
#include "vindaraws/VdraServiceClient.h"

namespace {

std::string pageOfProducts() {
  std::string rows;
  for (int i = 0; i < 20; ++i) {
    rows += "<pdv><prodName>Shoe " + std::to_string(i) + "</prodName><prodDesc>leather shoe</prodDesc>"
            "<prodPrice>10.00</prodPrice><otherData>tax=1.00;coupon=ABC</otherData><prodId>" +
            std::to_string(i) + "</prodId><tagsv>summer</tagsv></pdv>";
  }
  return testing_support::SoapStubServer::response(
      "advancedSearch", "<getProdDataByNameResult>100000</getProdDataByNameResult><Results>" + rows +
                            "</Results><WordObjects><wv><word>shoe</word><count>20</count></wv></WordObjects>");
}

class WaitingResponder : public Vdra::VdraUIResponseInterface {
 public:
  void onSearchResults(std::int32_t, const std::vector<Vdra::VdraProductRecord>& records,
                       const std::vector<Vdra::VdraWordCount>&, std::int32_t) override {
    std::lock_guard lock(mutex_);
    ++answers_;
    lastSize_ = records.size();
    changed_.notify_all();
  }
  void onStats(const std::map<std::string, std::string>&) override {}
  void onLeaderBoard(const std::map<std::string, std::string>&) override {}
  void onMyGroups(const std::vector<Vdra::VdraGroupRecord>&) override {}
  void waitFor(std::size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return answers_ >= n; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t answers_ = 0;  // guarded by mutex_
  std::size_t lastSize_ = 0; // guarded by mutex_
};

struct Service {
  Service() : stub([page = pageOfProducts()](const testing_support::SoapStubServer::Call&) { return page; }),
              endpoint(stub.endpoint()) {
    platform::setTraceSink([](std::string_view) {});
    auto& session = Vdra::sessionState();
    std::lock_guard lock(session.sessionMutex);
    session.sessionId = "bench-session";
  }
  testing_support::SoapStubServer stub;
  testing_support::ScopedEndpoint endpoint;
};

Service& service() {
  static Service instance;
  return instance;
}

Vdra::VdraAdvSearchRequest request() {
  Vdra::VdraAdvSearchRequest ads;
  ads.keywords = {"+shoe"};
  ads.rows = 20;
  ads.newSearch = 1;
  return ads;
}

void BM_DirectServiceCall(benchmark::State& state) {
  service();
  for (auto _ : state) {
    Vdra::VdraSearchResult result = VdraServiceClient::advancedSearch("bench-session", request());
    benchmark::DoNotOptimize(result.products.size());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectServiceCall)->UseRealTime();

void BM_SearchThroughTask(benchmark::State& state) {
  service();
  Vdra::VdraTask::create<Vdra::VdraSearchTask>();
  Vdra::VdraTask::startAll();
  WaitingResponder responder;
  Vdra::VdraUIRequestInterface* requests = Vdra::getUIRequestHandler(&responder);
  Vdra::VdraSearchCriteria criteria;
  criteria.keyword = "shoe";
  criteria.rows = 20;
  criteria.newSearch = 1;
  std::size_t sent = 0;
  for (auto _ : state) {
    requests->search(criteria, -1);
    responder.waitFor(++sent);
  }
  state.SetItemsProcessed(state.iterations());
  Vdra::VdraTask::stopAll();
  Vdra::VdraTask::deleteAll();
}
// One run only: the responder's handler stays registered for the process.
BENCHMARK(BM_SearchThroughTask)->UseRealTime()->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
