// The bar page's calls as a real browser ran its script (recorded by the browser suite in
// tests/plugin/bar/fixture/bar-page.json), replayed by name through the bar's script object
// against the engine's real listener; and the native stand-ins of the page's set_buttons and
// clearFields against the DOM that browser left behind.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "BarFixture.h"
#include "browser/BarPageFunctions.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraWindowMessages.h"
#include "platform/html/HtmlDocument.h"

namespace bar_test {
namespace {

using Pane = TestBrowser::Pane;

QJsonObject fixture() {
  QFile file(QStringLiteral(VINDARA_BAR_FIXTURE));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

struct Call {
  std::string name;
  bool property = false;
  std::vector<com::Variant> args;
};

std::vector<Call> recordedCalls(const char* scenario) {
  std::vector<Call> calls;
  for (const QJsonValue& entry : fixture()["calls"][QLatin1String(scenario)].toArray()) {
    Call call{entry["name"].toString().toStdString(), entry["kind"].toString() == QLatin1String("get"), {}};
    for (const QJsonValue& arg : entry["args"].toArray()) {
      if (arg.isString()) {
        call.args.emplace_back(arg.toString().toStdString());
      } else {
        call.args.emplace_back(static_cast<std::int32_t>(arg.toInt()));
      }
    }
    calls.push_back(std::move(call));
  }
  return calls;
}

// What the browser suite records of one element of the bar page: null where the element has no
// such property (an IMG's value and disabled state) or no such attribute (src).
struct ElementState {
  std::optional<std::string> value;
  std::optional<std::string> src;
  std::optional<bool> disabled;
  std::string cursor;
  bool operator==(const ElementState&) const = default;
};

std::string describe(const ElementState& state) {
  auto text = [](const std::optional<std::string>& s) { return s ? "\"" + *s + "\"" : std::string("null"); };
  return "value " + text(state.value) + ", src " + text(state.src) + ", disabled " +
         (state.disabled ? (*state.disabled ? "true" : "false") : "null") + ", cursor \"" + state.cursor +
         "\"";
}

void PrintTo(const ElementState& state, std::ostream* out) { *out << describe(state); }

using DomState = std::map<std::string, ElementState>;

DomState recordedDom(const char* moment) {
  DomState dom;
  const QJsonObject elements = fixture()["dom"][QLatin1String(moment)].toObject();
  for (auto it = elements.begin(); it != elements.end(); ++it) {
    const QJsonObject e = it->toObject();
    ElementState state;
    if (e["value"].isString()) state.value = e["value"].toString().toStdString();
    if (e["src"].isString()) state.src = e["src"].toString().toStdString();
    if (e["disabled"].isBool()) state.disabled = e["disabled"].toBool();
    state.cursor = e["cursor"].toString().toStdString();
    dom[it.key().toStdString()] = state;
  }
  return dom;
}

// A SELECT's value is its selected option's, else its first option's (options are its children).
std::string selectValue(const platform::html::Element& select) {
  const platform::html::Element* chosen = nullptr;
  for (const platform::html::Element* option : select.children()) {
    if (!option->hasTag("OPTION")) continue;
    if (!chosen) chosen = option;
    if (option->attribute("selected")) return option->value();
  }
  return chosen ? chosen->value() : std::string();
}

ElementState nativeState(const platform::html::Element& element) {
  ElementState state;
  if (element.hasTag("SELECT")) {
    state.value = selectValue(element);
  } else if (!element.hasTag("IMG")) {
    state.value = element.value();
  }
  if (const std::string* src = element.attribute("src")) state.src = *src;
  if (!element.hasTag("IMG")) state.disabled = element.attribute("disabled") != nullptr;
  state.cursor = element.styleProperty("cursor");
  return state;
}

class FixtureReplayTest : public BarTest {
 protected:
  void replay(TestBrowser& window, const std::vector<Call>& calls) {
    for (const Call& call : calls) external(window, call.name, call.args, call.property);
  }

  // Sends a visited page and opens capture mode with the main program's reply to it.
  void enterCaptureMode(TestBrowser& window) {
    window.navigate(page("http://shop.example/phones/x1.html", "Phone X1"));
    window.advanceClock(1000);
    ASSERT_TRUE(listener_.router().waitForContexts(1));
    listener_.router().giveBack(0, true);
    ASSERT_TRUE(window.record().waitForLine("script set_buttons()"));
    window.settle();
  }

  DomState barDom(TestBrowser& window, const DomState& ids) {
    DomState dom;
    window.onThread([&] {
      platform::html::Document* document = window.dom(Pane::Bar);
      if (!document) return;
      for (const auto& [id, recorded] : ids) {
        if (const platform::html::Element* element = document->getElementById(id))
          dom[id] = nativeState(*element);
      }
    });
    return dom;
  }

  void expectSameDom(const DomState& native, const DomState& recorded, const char* moment) {
    ASSERT_FALSE(recorded.empty()) << moment;
    for (const auto& [id, state] : recorded) {
      const auto it = native.find(id);
      if (it == native.end()) {
        ADD_FAILURE() << moment << ": no element " << id << " on the bar page";
        continue;
      }
      EXPECT_EQ(it->second, state) << moment << ": " << id;
    }
  }

  EngineListener listener_;
};

TEST_F(FixtureReplayTest, CaptureCallsDeliverTheTemplateForTheCurrentPage) {
  ASSERT_TRUE(listener_.started());
  const auto calls = recordedCalls("capture");
  ASSERT_FALSE(calls.empty());
  ASSERT_EQ(calls.back().name, "SendTmpl");
  auto window = openWindow("w");
  ASSERT_NO_FATAL_FAILURE(enterCaptureMode(*window));

  replay(*window, calls);
  ASSERT_TRUE(listener_.router().waitForContexts(2));
  const auto lines = listener_.trace().lines();
  const auto tmpl = std::find(lines.begin(), lines.end(), "TMPL\n");
  ASSERT_GE(lines.end() - tmpl, 2);
  EXPECT_EQ(tmpl[1], "page seq: 1\n");

  Vdra::VdraContextMsg* context = listener_.router().context(1);
  EXPECT_EQ(context->state, Vdra::TEMPLATE_RECEIVED);
  EXPECT_EQ(context->productName, "Phone X1\nBlack");
  EXPECT_EQ(context->description, "Fast phone");
  EXPECT_EQ(context->price, "1299.00");
  EXPECT_EQ(context->imageUrl, "http://shop.example/img/x1.jpg");
  EXPECT_EQ(context->tags, "phone x1");
  EXPECT_EQ(context->pageUrl, "http://shop.example/phones/x1.html");
  ASSERT_EQ(context->candidateTemplates.size(), 1u);
  EXPECT_EQ(context->candidateTemplates[0],
            "<Data>\r\n"
            "<ProductName>\r\n/*body[1]/*div[2]/*h1[1]</ProductName>\r\n"
            "<ProductName>\r\n/*body[1]/*div[2]/*h2[1]</ProductName>\r\n"
            "<ProductDescription0>\r\n/*body[1]/*div[4]/*p[1]</ProductDescription0>\r\n"
            "<Price>\r\n/*body[1]/*div[3]/*span[2]</Price>\r\n"
            "<ImageUrl>\r\n/*body[1]/*div[2]/*img[1]</ImageUrl>\r\n"
            "</Data>\r\n");
}

TEST_F(FixtureReplayTest, SearchCallsReachTheMainWindowWithTheirDateRange) {
  ASSERT_TRUE(listener_.started());
  const auto calls = recordedCalls("search");
  std::vector<std::pair<std::string, std::int32_t>> searches;
  for (const Call& call : calls) {
    if (call.name == "SearchVindara")
      searches.emplace_back(call.args.at(0).text(), call.args.at(1).toInt32());
  }
  ASSERT_EQ(searches.size(), 2u);
  auto window = openWindow("w");

  replay(*window, calls);
  // A search of our own after them: the main window has every one before it once it has this.
  external(*window, "SearchVindara", {"sync", 0});
  ASSERT_TRUE(listener_.window().waitForSend("sync"));
  std::vector<std::pair<std::string, std::intptr_t>> received;
  for (const auto& send : listener_.window().sends()) {
    if (send.message == Vdra::WM_DETECTOR_SEARCH && send.text != "sync")
      received.emplace_back(send.text, send.lParam);
  }
  ASSERT_EQ(received.size(), searches.size());
  for (std::size_t i = 0; i < searches.size(); ++i) {
    EXPECT_EQ(received[i].first, searches[i].first) << i;
    EXPECT_EQ(received[i].second, searches[i].second) << i;
  }
}

// The stand-ins run on the bar page as the library loaded it, in the browser run's order. (Capture
// mode itself also writes the visited page's address into map_pw, which the script never does.)
TEST_F(FixtureReplayTest, NativeBarPageFunctionsLeaveTheBrowsersDom) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  bool mapped = false;
  auto run = [&](const char* function) {
    window->onThread([&] {
      platform::html::Document* dom = window->dom(Pane::Bar);
      ASSERT_NE(dom, nullptr);
      EXPECT_TRUE(vindara::testing::browser::runBarPageFunction(function, *dom, mapped)) << function;
    });
  };
  const DomState unmapped = recordedDom("afterSetButtonsUnmapped");
  const DomState mappedDom = recordedDom("afterSetButtonsMapped");
  expectSameDom(barDom(*window, unmapped), unmapped, "at load");
  run("set_buttons");
  expectSameDom(barDom(*window, mappedDom), mappedDom, "set_buttons, mapped");
  run("set_buttons");
  expectSameDom(barDom(*window, unmapped), unmapped, "set_buttons, unmapped");

  // Mapped again, the search box typed into and the form filled, then cleared.
  run("set_buttons");
  window->onThread([&] {
    platform::html::Document* dom = window->dom(Pane::Bar);
    ASSERT_NE(dom, nullptr);
    for (const char* id : {"textfield", "map_pn", "map_pp", "map_pdip", "map_ptag", "map_pw"}) {
      if (auto* field = dom->getElementById(id))
        field->setValue(std::string(id) == "textfield" ? "kept" : "x");
    }
    if (auto* image = dom->getElementById("map_pimg"))
      image->setAttribute("src", "http://shop.example/img/x1.jpg");
  });
  run("clearFields");
  const DomState cleared = recordedDom("afterClearFields");
  expectSameDom(barDom(*window, cleared), cleared, "clearFields");
}

}  // namespace
}  // namespace bar_test
