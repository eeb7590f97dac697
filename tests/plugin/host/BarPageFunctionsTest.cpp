// The test host's stand-ins for the bar page's script, driven through the page's own inline
// handlers as a user drives them, make the same window.external calls as the page's real script
// in Chromium (tests/plugin/bar/fixture/bar-page.json): one capture with Save, one search from
// the box and one from the list. Refusals alert and send nothing.
#include "browser/BarPageFunctions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <stdexcept>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TempFolder.h"
#include "browser/HostDocument.h"
#include "platform/com/Object.h"
#include "platform/html/HtmlDocument.h"

namespace vindara::testing::browser {
namespace {

using platform::html::Element;

// A window.external that records each call as "<name>(<args>)" or "get <name>", its arguments
// by describe(); properties answer `connected`.
class RecordingExternal final : public com::Object<com::IDispatch> {
 public:
  std::vector<std::string> calls;
  std::int32_t connected = 1;

  com::HRESULT GetIDsOfNames(const com::Guid&, std::span<const std::string_view> names,
                             com::DispId* ids) noexcept override {
    names_.emplace_back(names[0]);
    ids[0] = static_cast<com::DispId>(names_.size());
    return com::S_OK;
  }
  com::HRESULT Invoke(com::DispId id, const com::Guid&, std::uint16_t kind,
                      std::span<const com::Variant> args, com::Variant* result) noexcept override {
    const std::string& name = names_.at(static_cast<std::size_t>(id) - 1);
    if (kind & com::kInvokePropertyGet) {
      calls.push_back("get " + name);
      if (result) *result = com::Variant(connected);
      return com::S_OK;
    }
    std::string line = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + describe(args[i]);
    calls.push_back(line + ")");
    return com::S_OK;
  }

 private:
  std::vector<std::string> names_;
};

std::vector<std::string> recordedCalls(const char* scenario) {
  QFile file(QStringLiteral(VINDARA_BAR_FIXTURE));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  std::vector<std::string> calls;
  for (const QJsonValue& entry :
       QJsonDocument::fromJson(file.readAll()).object()["calls"][QLatin1String(scenario)].toArray()) {
    const std::string name = entry["name"].toString().toStdString();
    if (entry["kind"].toString() == QLatin1String("get")) {
      calls.push_back("get " + name);
      continue;
    }
    std::string line = name + "(";
    const QJsonArray args = entry["args"].toArray();
    for (qsizetype i = 0; i < args.size(); ++i) {
      line += (i ? ", " : "") +
              (args[i].isString() ? args[i].toString().toStdString() : std::to_string(args[i].toInt()));
    }
    calls.push_back(line + ")");
  }
  return calls;
}

// The bar page as the host loads it, with the stand-ins and a recording window.external.
struct BarPageRun {
  explicit BarPageRun(std::int32_t connected = 1) { external->connected = connected; }

  // The user's click on the element `id`: its onclick handler's call, as the page writes it.
  void click(const std::string& id) {
    const std::string* handler = field(id).attribute("onclick");
    ASSERT_NE(handler, nullptr) << id;
    // Each handler of the page calls one function, with a literal text, a boolean or `this`.
    const std::size_t open = handler->find('(');
    const std::string function = handler->substr(0, open);
    const std::string argument = handler->substr(open + 1, handler->find(')') - open - 1);
    std::vector<com::Variant> args;
    if (argument.starts_with("'")) args.emplace_back(argument.substr(1, argument.size() - 2));
    if (argument == "true" || argument == "false") args.emplace_back(argument == "true");
    run(function, args);
  }
  void run(const std::string& function, const std::vector<com::Variant>& args = {}) {
    EXPECT_TRUE(runBarPageFunction(function, args, page, state)) << function;
  }
  Element& field(const std::string& id) {
    Element* element = dom->getElementById(id);
    if (!element) throw std::runtime_error("the bar page has no " + id);
    return *element;
  }

  std::unique_ptr<platform::html::Document> dom =
      platform::html::Document::parse(testing_support::readFile(VINDARA_BAR_PAGE));
  com::ComPtr<RecordingExternal> external = com::Object<com::IDispatch>::create<RecordingExternal>();
  std::vector<std::string> alerts;
  BarPage page{*dom, "res://libIEVdraBar.so/103", external.get(),
               [this](const std::string& text) { alerts.push_back(text); }};
  BarPageState state;
};

TEST(BarPageStandIns, ACaptureSavedAsInABrowser) {
  BarPageRun bar;
  bar.click("create");
  bar.field("map_pw").setValue("http://shop.example/phones/x1.html");
  // Each drop: the field's click, then what the bar writes into the page.
  bar.click("map_pn");
  bar.field("map_pn").setValue("Phone X1\nBlack");
  bar.field("map_pnp").setValue("BODY[1]/DIV[2]/H1[1]|pnp^BODY[1]/DIV[2]/H2[1]");
  bar.click("map_pp");
  bar.field("map_pp").setValue("1,299.00");
  bar.field("map_ppp").setValue("BODY[1]/DIV[3]/SPAN[2]");
  bar.click("map_pd");
  bar.field("map_pd").setValue("Fast phone");
  bar.field("map_pdp").setValue("BODY[1]/DIV[4]/P[1]");
  bar.click("map_pimg");
  bar.field("map_pimg").setAttribute("src", "http://shop.example/img/x1.jpg");
  bar.field("map_pimgp").setValue("BODY[1]/DIV[2]/IMG[1]");
  bar.click("map_ptag");
  bar.field("map_ptag").setValue(bar.field("map_ptag").value() + "phone x1");
  bar.click("submit1");

  EXPECT_TRUE(bar.alerts.empty());
  EXPECT_EQ(bar.external->calls, recordedCalls("capture"));
  // Saved: the form is empty again, the Tags field shows its example, the buttons are back.
  EXPECT_FALSE(bar.state.mapped);
  EXPECT_EQ(bar.field("map_pn").value(), "");
  EXPECT_EQ(bar.field("map_ptag").value(), "e.g. use \"mp3 player\" as a tag for iPod");
  EXPECT_EQ(*bar.field("create").attribute("src"), "/image/255");
}

TEST(BarPageStandIns, SearchesAsInABrowser) {
  BarPageRun bar;
  bar.field("textfield").setValue("mp3 player");
  bar.run("searchVindara");
  EXPECT_EQ(bar.field("textfield").value(), "");
  // "Past 7 days" chosen from the list.
  Element& list = bar.field("Select1");
  list.children()[4]->setAttribute("selected", "selected");
  list.children()[0]->removeAttribute("selected");
  bar.run("myCapture");
  EXPECT_TRUE(bar.alerts.empty());
  EXPECT_EQ(bar.external->calls, recordedCalls("search"));
  // The list shows "My Captures" again.
  EXPECT_NE(list.children()[0]->attribute("selected"), nullptr);
  EXPECT_EQ(list.children()[4]->attribute("selected"), nullptr);
}

TEST(BarPageStandIns, RefusedSavesAlertAndSendNothing) {
  const std::string tags =
      "The 'Tags' field cannot be empty. Please enter a word or words that will help you when you want to "
      "search "
      "for or retrieve the information that you are saving. All words entered in the 'Tags' field can be "
      "searched "
      "for using the vindara search capability";
  struct RefusalCase {
    const char* name;
    const char* item;
    const char* price;
    const char* tag;  // typed after a click on the field; null: never clicked
    std::int32_t connected;
    std::string alert;
  };
  const RefusalCase cases[] = {
      {"main program down", "Phone", "1", "phone", 0,
       "Vindara application is not runnning OR YOU ARE NOT LOGGED IN, please start the application OR LOG IN "
       "and "
       "then try."},
      {"no item", "", "1", "phone", 1, "Item cannot be empty"},
      {"no price", "Phone", "", "phone", 1, "Price cannot be empty"},
      {"tags never clicked", "Phone", "1", nullptr, 1, tags},
      {"tags emptied", "Phone", "1", "", 1, tags},
      {"a separator", "Phone|X", "1", "phone", 1,
       "The characters | and ^ cannot be saved. Please remove them from the fields and try again."},
  };
  for (const RefusalCase& c : cases) {
    BarPageRun bar(c.connected);
    bar.click("create");
    bar.field("map_pn").setValue(c.item);
    bar.field("map_pp").setValue(c.price);
    if (c.tag) {
      bar.click("map_ptag");
      bar.field("map_ptag").setValue(c.tag);
    }
    bar.click("submit1");
    EXPECT_THAT(bar.alerts, ::testing::ElementsAre(c.alert)) << c.name;
    EXPECT_THAT(bar.external->calls, ::testing::Not(::testing::Contains(::testing::StartsWith("SendTmpl"))))
        << c.name;
    // The capture goes on with the form as it was.
    EXPECT_TRUE(bar.state.mapped) << c.name;
    EXPECT_EQ(bar.field("map_pn").value(), c.item) << c.name;
  }
}

}  // namespace
}  // namespace vindara::testing::browser
