// The test host's visit of a 1 MB page file (read, parsed into the DOM, its navigation events
// to the fixture bar's sink) beside the DOM's bare parse of the same bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FixtureBar.h"
#include "ListingPage.h"
#include "TempFolder.h"
#include "browser/TestHost.h"
#include "platform/html/HtmlDocument.h"

namespace {

namespace tb = vindara::testing::browser;

struct PageFile {
  testing_support::TempFolder folder{"vindara-bench"};
  std::filesystem::path file = folder / "listing.html";
  PageFile() { testing_support::writeFile(file, listingPage()); }
};

PageFile& pageFile() {
  static PageFile page;
  return page;
}

void BM_TestHostVisitsPageFile(benchmark::State& state) {
  tb::TestHost host{FIXTURE_LIBRARY};
  if (!host.library().loaded()) {
    state.SkipWithError(host.library().error().c_str());
    return;
  }
  std::unique_ptr<tb::TestBrowser> window = host.openWindow("bench");
  window->showBrowserBar(vindara::testing::fixture::kFixtureBarClassId, true);
  const std::string url = "file://" + pageFile().file.string();
  std::size_t bytes = 0;
  for (auto _ : state) {
    tb::Page page{url, tb::readWholeFile(pageFile().file), {}};
    bytes += page.html.size();
    window->navigate(page);
  }
  window->close();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
// The visit runs on the window's thread: real time, not the calling thread's CPU time.
BENCHMARK(BM_TestHostVisitsPageFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DomParsesSameBytes(benchmark::State& state) {
  const std::string html = tb::readWholeFile(pageFile().file);
  for (auto _ : state) {
    auto dom = platform::html::Document::parse(html);
    benchmark::DoNotOptimize(dom.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}
BENCHMARK(BM_DomParsesSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
