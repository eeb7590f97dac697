// Capture mode on a 1 MB page (entering: highlights, one event connection per element, the drag
// box; leaving: all undone) beside a bare walk that wraps and unwraps every text node of the
// same page in a plain element: the same mutations without the capture's own work.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ListingPage.h"
#include "browser/HostDocument.h"
#include "browser/Recorder.h"
#include "browser/TestHost.h"
#include "platform/html/HtmlDocument.h"
#include "plugin/capture/PageCapture.h"

namespace {

namespace tb = vindara::testing::browser;
namespace com = platform::com;
namespace browser = platform::browser;
using platform::html::Document;
using platform::html::Element;
using platform::html::Node;
using platform::html::NodeType;

class BenchHost final : public vdrabar::PageCaptureHost {
 public:
  BenchHost() {
    visited = tb::HostDocument::create<tb::HostDocument>("http://shop.example/list.html",
                                                         Document::parse(listingPage()), "", record, 2);
    bar = tb::HostDocument::create<tb::HostDocument>("res://libIEVdraBar.so/HTML/103",
                                                     Document::parse(tb::readWholeFile(VINDARA_BAR_PAGE)), "",
                                                     record, 3);
  }
  com::ComPtr<browser::IHtmlDocument> visitedDocument() override {
    return com::ComPtr<browser::IHtmlDocument>(visited);
  }
  com::ComPtr<browser::IHtmlDocument> barDocument() override {
    return com::ComPtr<browser::IHtmlDocument>(bar);
  }
  com::ComPtr<browser::IHostServices> hostServices() override { return {}; }
  browser::WindowId barWindow() override { return 0; }
  void callBarScript(std::string_view) override {}

  std::shared_ptr<tb::Recorder> record = std::make_shared<tb::Recorder>();
  com::ComPtr<tb::HostDocument> visited;
  com::ComPtr<tb::HostDocument> bar;
};

void BM_CaptureMapAndUnmap(benchmark::State& state) {
  BenchHost host;
  vdrabar::PageCapture capture(host);
  for (auto _ : state) {
    if (capture.mapPage() != 0 || capture.unmapPage() != 0) {
      state.SkipWithError("capture mode refused the page");
      return;
    }
  }
}
BENCHMARK(BM_CaptureMapAndUnmap)->Unit(benchmark::kMillisecond);

// Every text node below BODY, breadth first, each wrapped in a SPAN and then unwrapped.
void BM_BareWrapAndUnwrap(benchmark::State& state) {
  BenchHost host;
  Document& page = *host.visited->Dom();
  for (auto _ : state) {
    std::vector<Element*> elements{page.body()};
    std::vector<Element*> wrappers;
    for (std::size_t next = 0; next < elements.size(); ++next) {
      const auto& children = elements[next]->childNodes();
      for (std::size_t i = 0; i < children.size(); ++i) {
        Node& child = *children[i];
        if (Element* element = child.asElement()) {
          elements.push_back(element);
        } else if (child.type() == NodeType::Text) {
          std::unique_ptr<Element> wrapper = page.createElement("span");
          Element* made = wrapper.get();
          made->appendChild(elements[next]->replaceChild(std::move(wrapper), &child));
          wrappers.push_back(made);
        }
      }
    }
    for (Element* wrapper : wrappers) {
      wrapper->parentNode()->replaceChild(wrapper->removeChild(wrapper->childNodes().front().get()), wrapper);
    }
  }
}
BENCHMARK(BM_BareWrapAndUnwrap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
