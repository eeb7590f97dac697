// The template applier on a 1 MB product page, beside the bare HTML5 parse of the same page: the
// applier parses the page into our own tree and walks the template's paths, so its time should
// stay close to the parse alone.
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <string>

#include "Transformer/VdraTemplateApplier.h"
#include "engine/core/VdraContextMsg.h"
#include "platform/core/Trace.h"

namespace {

// A shop page of about 1 MB: navigation, a product block with a price table, and many
// listing cards with scripts, styles, entities and inline markup between them.
const std::string& productPage() {
  static const std::string page = [] {
    std::string html =
        "<!DOCTYPE html><html><head><title>Shop</title><style>.c{color:red}</style>"
        "<script>var tracking = {a: 1, b: '<div>'};</script></head><body>\n"
        "<div id=nav><ul><li><a href=/>Home</a></li><li><a href=/c>Phones</a></li></ul></div>\n"
        "<div id=product><h1>  Super Phone&nbsp;X  </h1><table><tr><td>Price:</td>"
        "<td><span>$1,299.00</span></td></tr></table>"
        "<p>A phone with a <b>big</b> screen.</p><img src=\"img/phone.jpg\"></div>\n";
    for (int card = 0; html.size() < 1024 * 1024; ++card) {
      html += "<div class=\"card c" + std::to_string(card % 7) +
              "\"><a href=\"/item?id=" + std::to_string(card) + "&amp;ref=list\"><img src=\"/t/" +
              std::to_string(card) + ".jpg\" alt=\"item\"></a><h3>Item " + std::to_string(card) +
              " &mdash; <em>special</em></h3><p>Only <b>$" + std::to_string(card % 500) +
              ".99</b> while stock lasts.<br>Ships in 2 days.</p><script>track(" + std::to_string(card) +
              ");</script><!-- card end --></div>\n";
    }
    html += "</body></html>";
    return html;
  }();
  return page;
}

const char kTemplate[] =
    "<Data>\r\n"
    "<ProductName>\r\n/*body[1]/*div[2]/*h1[1]</ProductName>\r\n"
    "<Price>\r\n/*body[1]/*div[2]/*table[1]/*tbody[1]/*tr[1]/*td[2]/*span[1]</Price>\r\n"
    "<ProductDescription0>\r\n/*body[1]/*div[2]/*p[1]</ProductDescription0>\r\n"
    "<ImageUrl>\r\n/*body[1]/*div[2]/*img[1]</ImageUrl>\r\n"
    "<Other>\r\n/*body[1]/*div[2000]/*p[1]</Other>\r\n"
    "</Data>\r\n";

void BM_GumboBareParse(benchmark::State& state) {
  const std::string& page = productPage();
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // as the HTML layer parses
  for (auto _ : state) {
    GumboOutput* output = gumbo_parse_with_options(&options, page.data(), page.size());
    benchmark::DoNotOptimize(output->root);
    gumbo_destroy_output(&options, output);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_GumboBareParse)->Unit(benchmark::kMillisecond);

void BM_ApplyTemplate(benchmark::State& state) {
  const auto previous = platform::setTraceSink([](std::string_view) {});
  auto* context = new Vdra::VdraContextMsg;
  context->setUrl("http://shop.example/phones/x.html");
  context->setHtml(productPage());
  for (auto _ : state) {
    const bool applied = Vdra::applyTemplate(kTemplate, *context);
    if (!applied || context->price != "$1299.00") state.SkipWithError("template did not apply");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * productPage().size()));
  context->release();
  platform::setTraceSink(previous);
}
BENCHMARK(BM_ApplyTemplate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
