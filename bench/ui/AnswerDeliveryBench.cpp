// The cost of handing a search answer to the user interface: 50 records with 20 KB pictures go
// from a Search-task thread through VdraUIResponseHandler (copied into a queued call) into the
// document on the GUI thread, which files them as result rows. Beside it, the same copied records
// carried by a bare queued QMetaObject::invokeMethod and filed the same way.
#include <QMetaObject>
#include <QObject>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EventPump.h"
#include "Ui/document/CVindarauiDoc.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/request/VdraUIResponseInterface.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kRecords = 50;
constexpr std::size_t kImageBytes = 20 * 1024;

std::vector<Vdra::VdraProductRecord> makeRecords() {
  std::vector<Vdra::VdraProductRecord> records(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    auto& r = records[static_cast<std::size_t>(i)];
    r.prodName = "Product " + std::to_string(i);
    r.prodDesc = std::string(300, 'd');
    r.prodPrice = "$12.99";
    r.prodURL = "http://shop.example/item/" + std::to_string(i);
    r.enteredBy = "amy";
    r.prodId = std::to_string(i);
    r.tags = {"phone", "black"};
    r.prodImage = std::string(kImageBytes, static_cast<char>(i));
  }
  return records;
}

void BM_AnswerThroughResponseHandler(benchmark::State& state) {
  const auto records = makeRecords();
  CVindarauiDoc doc;
  doc.OnNewDocument();
  platform::ui::Window view;
  view.create(nullptr, CVindarauiDoc::kMainViewId, {});
  bool filed = false;
  view.setHandler(Vdra::WM_SEARCH_RESULTS, [&](std::uintptr_t, std::intptr_t) {
    filed = true;
    return 0;
  });
  doc.AddView(&view);
  doc.StartSession();
  for (auto _ : state) {
    VdraQuery& query = doc.GetQuery(1);
    query.state = 1;
    const std::int32_t number = doc.Search(query);
    filed = false;
    std::thread search([&] { doc.responder()->onSearchResults(number, records, {}, kRecords); });
    search.join();
    testing_support::pumpUntil([&] { return filed; });
  }
}
BENCHMARK(BM_AnswerThroughResponseHandler)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AnswerThroughInvokeMethod(benchmark::State& state) {
  const auto records = makeRecords();
  QObject receiver;
  std::vector<std::unique_ptr<VdraResultRow>> rows;
  bool filed = false;
  for (auto _ : state) {
    filed = false;
    std::thread search([&] {
      QMetaObject::invokeMethod(
          &receiver,
          [&, copy = records] {
            rows.clear();
            for (const auto& record : copy) rows.push_back(std::make_unique<VdraResultRow>(record));
            filed = true;
          },
          Qt::QueuedConnection);
    });
    search.join();
    testing_support::pumpUntil([&] { return filed; });
  }
}
BENCHMARK(BM_AnswerThroughInvokeMethod)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
