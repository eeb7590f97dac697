// The HTML layer's parse of 1 MB pages, flat and deeply nested, beside the bare HTML5 parse of
// the same bytes. Our parse adds the nesting limit ahead of the parser and the copy into our own
// tree (and its destruction); on a deep page the limit also spares the parser the time it spends
// on a deep stack, so the deep page should cost no more than the flat one.
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <string>

#include "platform/html/HtmlDocument.h"

namespace {

constexpr std::size_t kPageBytes = 1024 * 1024;

enum Shape { kFlat, kDeepBlocks, kDeepInline };

// A shop listing: cards side by side, a few levels deep each.
std::string flatPage() {
  std::string html = "<!DOCTYPE html><html><head><title>Shop</title></head><body>\n";
  for (int card = 0; html.size() < kPageBytes; ++card) {
    html += "<div class=\"card\"><a href=\"/item?id=" + std::to_string(card) +
            "&amp;ref=list\"><img src=\"/t/" + std::to_string(card) + ".jpg\"></a><h3>Item " +
            std::to_string(card) + "</h3><p>Only <b>$" + std::to_string(card % 500) +
            ".99</b> while stock lasts.<br>Ships in 2 days.</p></div>\n";
  }
  return html;
}

// `open` repeated, never closed, up to the size: tens of thousands of levels.
std::string deepPage(const std::string& open) {
  std::string html = "<!DOCTYPE html><html><body>";
  while (html.size() < kPageBytes) html += open;
  return html;
}

const std::string& page(int shape) {
  static const std::string pages[] = {flatPage(), deepPage("<div class=l>t"), deepPage("<span class=l>t")};
  return pages[shape];
}

void setLabel(benchmark::State& state) {
  static const char* const labels[] = {"flat", "deep blocks", "deep inline"};
  state.SetLabel(labels[state.range(0)]);
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * page(static_cast<int>(state.range(0))).size()));
}

void BM_GumboBareParse(benchmark::State& state) {
  const std::string& html = page(static_cast<int>(state.range(0)));
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // as the HTML layer parses
  for (auto _ : state) {
    GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
    benchmark::DoNotOptimize(output->root);
    gumbo_destroy_output(&options, output);
  }
  setLabel(state);
}
// The bare parse of the deep block page takes seconds (its time grows with the square of the
// depth): one iteration says enough.
BENCHMARK(BM_GumboBareParse)->Arg(kFlat)->Arg(kDeepInline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GumboBareParse)->Arg(kDeepBlocks)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DocumentParse(benchmark::State& state) {
  const std::string& html = page(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto document = platform::html::Document::parse(html);
    benchmark::DoNotOptimize(document->body());
  }
  setLabel(state);
}
BENCHMARK(BM_DocumentParse)->Arg(kFlat)->Arg(kDeepBlocks)->Arg(kDeepInline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
