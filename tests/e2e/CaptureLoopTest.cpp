// The capture loop as a user meets it, with the real programs: vindara-service on a temporary
// database behind a recording relay, the real main program (offscreen) logged in by its
// automatic login, and the test browser host with the plug-in, driven by scripts through pages
// of local shop sites. Everything is checked from outside: the service's tables, the relay's
// calls, the plug-in's wire, the main program's files and its trace lines.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "HttpSite.h"
#include "MainProgramProcess.h"
#include "ServiceEndpoint.h"
#include "ServiceProcess.h"
#include "ServiceRelay.h"
#include "ShopPage.h"
#include "TempFolder.h"
#include "WireTap.h"
#include "vindaraws/VdraServiceClient.h"

namespace {

using namespace std::chrono_literals;
using testing_support::HttpSite;
using testing_support::ShopProduct;

const char kUser[] = "shopper";
const char kPassword[] = "kettle & tea 7";
const char kGreeting[] = "Vindara Detector v1.0\n";

// Waits until `ready` holds, at most `patience`; returns `ready()`.
bool eventually(const std::function<bool()>& ready, std::chrono::milliseconds patience = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

using Rows = std::vector<std::vector<std::string>>;

// The rows of `sql` on the service's database, read beside the running service; every column
// as its bytes.
Rows query(const std::filesystem::path& database, const std::string& sql) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
          const void* bytes = sqlite3_column_blob(statement, i);
          row.emplace_back(bytes != nullptr ? static_cast<const char*>(bytes) : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
        }
        rows.push_back(std::move(row));
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// What one run of the browser host left.
struct HostRun {
  int exitCode = -1;
  std::string output;  // the host's record
  std::string errors;  // the failed step, and the plug-in's trace lines
};

std::ostream& operator<<(std::ostream& out, const HostRun& run) {
  return out << "host exit " << run.exitCode << "\n--- record\n"
             << run.output << "--- errors\n"
             << run.errors;
}

// The service, the relay before it, two shop sites and the main program, set up afresh for each
// case: a user registered at the service and remembered by the program, no templates yet.
class CaptureLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      testing_support::ScopedEndpoint direct(service_.endpoint());
      const auto registered = VdraServiceClient::custregister("Sam", "Shopper", kUser, kPassword, "CA", "ON",
                                                              "12345", "shopper@example.test");
      ASSERT_EQ(registered.resultCode, 1) << registered.replyText;
    }
    program_ =
        std::make_unique<testing_support::MainProgramProcess>(testing_support::MainProgramProcess::Setup{
            relay_.endpoint(), kUser, kPassword, {"Add to cart", "In stock"}});
    if (!program_->start()) {
      FAIL() << "the main program did not start and log in:\n" << program_->errorOutput();
    }
  }

  void TearDown() override {
    if (HasFailure() && program_) std::cerr << "--- main program's trace\n" << program_->errorOutput();
  }

  // Offers a product page and its picture on `site`; the page's address.
  static std::string offer(HttpSite& site, const std::string& path, const ShopProduct& product) {
    site.add(path, "text/html; charset=utf-8", testing_support::productPage(product));
    site.add(product.picturePath, "image/png", testing_support::productPicture(product.name));
    return site.url(path);
  }

  // Starts the host on `script` with the plug-in, pointed at `port` for its connects to the main
  // program (the listener's port unless a tap sits in between).
  std::unique_ptr<testing_support::ChildProcess> startHost(const std::string& script, std::uint16_t port) {
    const int run = ++hostRuns_;
    const auto file = hostFolder_ / ("script-" + std::to_string(run) + ".txt");
    testing_support::writeFile(file, script);
    return std::make_unique<testing_support::ChildProcess>(
        testing_support::ChildProcess::Options{{VINDARA_TEST_BROWSER, VINDARA_PLUGIN_LIBRARY, "--script",
                                                file.string(), "--main-port", std::to_string(port)},
                                               program_->environment(),
                                               hostFolder_.path(),
                                               hostFolder_ / ("out-" + std::to_string(run) + ".txt"),
                                               hostFolder_ / ("err-" + std::to_string(run) + ".txt")});
  }

  HostRun finish(testing_support::ChildProcess& host, std::chrono::milliseconds patience = 40s) {
    HostRun result;
    const auto status = host.wait(patience);
    result.exitCode = status ? *status : host.stop(1s);
    const std::string run = std::to_string(hostRuns_);
    result.output = testing_support::readFile(hostFolder_ / ("out-" + run + ".txt"));
    result.errors = testing_support::readFile(hostFolder_ / ("err-" + run + ".txt"));
    if (!status) result.errors += "(ended by the test: it did not finish in time)\n";
    return result;
  }

  HostRun browse(const std::string& script, std::uint16_t port) {
    auto host = startHost(script, port);
    return finish(*host);
  }
  HostRun browse(const std::string& script) { return browse(script, program_->listenerPort()); }

  Rows service(const std::string& sql) const { return query(service_.database(), sql); }
  std::string pageReceived() const {
    return testing_support::readFile(program_->workFolder() / "page-recved.html");
  }

  testing_support::ServiceProcess service_;
  engine_test::ServiceRelay relay_{static_cast<std::uint16_t>(service_.port())};
  HttpSite shop_{"127.0.0.2"};
  HttpSite otherShop_{"127.0.0.3"};
  std::unique_ptr<testing_support::MainProgramProcess> program_;
  testing_support::TempFolder hostFolder_{"vindara-host"};
  int hostRuns_ = 0;
};

const ShopProduct kKettle{"Blue Kettle", "$1,299.00", "A kettle that sings when the water boils.",
                          "/img/kettle.png", "Ships in 2 days."};
const ShopProduct kTeapot{"Green Teapot", "$24.50", "Holds six cups of tea.", "/img/teapot.png",
                          "Ships tomorrow."};

// A page of a site without templates is captured by hand, and the next page of
// the same site is captured with the template the first one left; a page of another site with
// the same layout still has none.
TEST_F(CaptureLoop, HandCaptureLeavesTheTemplateThatCapturesTheNextPageOfTheSite) {
  const std::string kettlePage = offer(shop_, "/kettle.html", kKettle);
  const std::string teapotPage = offer(shop_, "/teapot.html", kTeapot);
  const std::string otherPage = offer(otherShop_, "/kettle.html", kKettle);
  e2e_test::WireTap tap(program_->listenerPort());

  // The page reaches the listener, the capture reply comes back, the bar enters capture mode;
  // the user drops the page's parts into the bar's fields, types a tag and saves.
  const HostRun capture = browse("visit " + kettlePage +
                                     "\n"
                                     "advance 1500\n"
                                     "wait reply 15000\n"
                                     "expect script set_buttons()\n"
                                     "drag #name map_pn\n"
                                     "drag #price map_pp\n"
                                     "drag #description map_pd\n"
                                     "drag #note map_pd\n"
                                     "drag #picture map_pimg\n"
                                     "type map_ptag kettle\n"
                                     "save\n",
                                 tap.port());
  ASSERT_EQ(capture.exitCode, 0) << capture;

  // The visit's PEND, then its PAGE, with the page's address and HTML.
  const auto messages = tap.messages();
  const auto ofCommand = [&](const std::string& command) {
    return std::find_if(messages.begin(), messages.end(),
                        [&](const auto& m) { return m.command == command; });
  };
  const auto page = ofCommand("PAGE");
  ASSERT_NE(page, messages.end()) << "no PAGE on the wire";
  const std::string pageBody = page->body;
  ASSERT_TRUE(contains(pageBody, "\n")) << pageBody;
  EXPECT_EQ(pageBody.substr(0, pageBody.find('\n')), kettlePage);
  EXPECT_TRUE(contains(pageBody, "<h1 id=\"name\">Blue Kettle</h1>")) << pageBody;
  EXPECT_TRUE(eventually([&] { return pageReceived() == pageBody.substr(pageBody.find('\n') + 1); }));
  // The greeting, then the 7-byte reply for the page's number.
  const std::string reply = std::string("\x01\x00\x00\x00", 4) + static_cast<char>(page->number & 0xff) +
                            static_cast<char>(page->number >> 8) + "Y";
  ASSERT_FALSE(tap.answers().empty());
  EXPECT_EQ(tap.answers()[0], kGreeting + reply);

  const auto tmpl = ofCommand("TMPL");
  ASSERT_NE(tmpl, messages.end()) << "no TMPL on the wire";
  EXPECT_EQ(tmpl->number, page->number);
  for (const char* record :
       {"pn^Blue Kettle|", "|pnp^BODY[1]/DIV[2]/H1[1]|", "|pp^$1,299.00|", "|ppp^BODY[1]/DIV[2]/SPAN[1]|",
        "|pd^A kettle that sings when the water boils.\nShips in 2 days.|",
        "|pdp^BODY[1]/DIV[2]/P[1]|pdp^BODY[1]/DIV[2]/P[2]|", "|pimgp^BODY[1]/DIV[2]/IMG[1]|",
        "|ptag^kettle"}) {
    EXPECT_TRUE(contains(tmpl->body, record)) << record << " in " << tmpl->body;
  }
  EXPECT_TRUE(contains(tmpl->body, "|pimg^" + shop_.url(kKettle.picturePath) + "|")) << tmpl->body;
  EXPECT_TRUE(contains(tmpl->body, "|pw^" + kettlePage + "|")) << tmpl->body;

  // The template is stored for the page's address with the paths the applier reads, and the
  // product of the page with it (its picture fetched from the site).
  const std::string site = shop_.host();
  ASSERT_TRUE(eventually([&] { return !service("SELECT 1 FROM products").empty(); }))
      << program_->errorOutput();
  const Rows templates = service("SELECT url, host, template FROM url_templates");
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_EQ(templates[0][0], site + "/kettle.html");
  EXPECT_EQ(templates[0][1], site);
  EXPECT_EQ(templates[0][2],
            "<Data>\r\n"
            "<ProductName>\r\n/*body[1]/*div[2]/*h1[1]</ProductName>\r\n"
            "<ProductDescription0>\r\n/*body[1]/*div[2]/*p[1]</ProductDescription0>\r\n"
            "<ProductDescription1>\r\n/*body[1]/*div[2]/*p[2]</ProductDescription1>\r\n"
            "<Price>\r\n/*body[1]/*div[2]/*span[1]</Price>\r\n"
            "<ImageUrl>\r\n/*body[1]/*div[2]/*img[1]</ImageUrl>\r\n"
            "</Data>\r\n");

  const std::string productsSql =
      "SELECT p.name, p.price, p.description, p.url, p.image_url, p.image, c.login "
      "FROM products p JOIN customers c ON c.id = p.owner_id ORDER BY p.id";
  Rows products = service(productsSql);
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(products[0],
            (std::vector<std::string>{kKettle.name, "$1299.00", kKettle.description + "\n" + kKettle.note,
                                      kettlePage, shop_.url(kKettle.picturePath),
                                      testing_support::productPicture(kKettle.name), kUser}));
  EXPECT_EQ(service("SELECT t.tag FROM product_tags t JOIN products p ON p.id = t.product_id"),
            (Rows{{"kettle"}}));
  const auto ops = relay_.operations();
  EXPECT_NE(std::find(ops.begin(), ops.end(), "AddURLTemplate"), ops.end());

  // The next page of the same site: the site's template is found and applied, and the
  // product is stored without a question. The bar stays on the page until it is stored.
  shop_.hold(kTeapot.picturePath);
  auto host = startHost("visit " + teapotPage + "\nadvance 1500\nsleep 30000\n", program_->listenerPort());
  ASSERT_TRUE(shop_.waitForRequest(kTeapot.picturePath, 20s)) << program_->errorOutput();
  shop_.release(kTeapot.picturePath);
  ASSERT_TRUE(eventually([&] { return service(productsSql).size() == 2; })) << program_->errorOutput();
  host->stop(2s);
  products = service(productsSql);
  EXPECT_EQ(products[1],
            (std::vector<std::string>{kTeapot.name, "$24.50", kTeapot.description + "\n" + kTeapot.note,
                                      teapotPage, shop_.url(kTeapot.picturePath),
                                      testing_support::productPicture(kTeapot.name), kUser}));
  // What the template read off the page, in the template's order: each description part adds the
  // descriptions as they stand so far.
  EXPECT_EQ(
      service("SELECT data_tpl FROM products ORDER BY id DESC LIMIT 1"),
      (Rows{{"Green Teapot\nHolds six cups of tea.\nHolds six cups of tea.\nShips tomorrow.\n$24.50"}}));
  EXPECT_EQ(service("SELECT 1 FROM url_templates").size(), 1u) << "an applied template is not stored again";

  // Another site with the same layout has no template: its page asks for capture by hand.
  const HostRun other = browse("visit " + otherPage + "\nadvance 1500\nwait reply 15000\n");
  EXPECT_EQ(other.exitCode, 0) << other;
  EXPECT_EQ(service(productsSql).size(), 2u);
}

// A search from the bar's search box, and one from its date-range list, reach the service
// through the main program, which opens a result tab for each.
TEST_F(CaptureLoop, SearchesFromTheBarOpenResultTabs) {
  const std::string page = offer(shop_, "/kettle.html", kKettle);
  const std::size_t before = relay_.operations().size();
  const HostRun run = browse("visit " + page +
                             "\n"
                             "advance 1500\n"
                             "wait connected 10000\n"
                             "type textfield \"copper kettle\"\n"
                             "call searchVindara\n"
                             "select Select1 \"Past 7 days\"\n");
  ASSERT_EQ(run.exitCode, 0) << run;

  const auto searched = [&](const std::vector<std::string>& parts) {
    return eventually([&] {
      for (const std::string& envelope : relay_.envelopes(before)) {
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const auto& part) { return contains(envelope, part); }))
          return true;
      }
      return false;
    });
  };
  EXPECT_TRUE(searched({"advancedSearch", "copper", "kettle"})) << "no search for the box's words";
  EXPECT_TRUE(searched({"advancedSearch", ">WEEK<"})) << "no search of the past week";
  const std::string trace = program_->errorOutput();
  std::size_t tabs = 0;
  for (std::size_t at = 0; (at = trace.find("CVindarauiView::OnSearchVdra\n", at)) != std::string::npos; ++at)
    ++tabs;
  EXPECT_EQ(tabs, 2u) << trace;
  // The tab's search is in the user's history now, which the program saves when it ends.
  ASSERT_EQ(program_->stop(), 0);
  std::string history;
  for (const auto& file : std::filesystem::directory_iterator(program_->dataHome() / "Vindara")) {
    history += testing_support::readFile(file.path());
  }
  EXPECT_TRUE(contains(history, std::string("copper kettle", 14))) << history;
}

// The main program stops under a connected bar, which then tells the user it is not there, and
// starts again.
TEST_F(CaptureLoop, TheBarSurvivesTheMainProgramStoppingAndConnectsWhenItIsBack) {
  const std::string first = offer(shop_, "/kettle.html", kKettle);
  shop_.add("/gate/stopped.html", "text/html", "<html><body><p>while stopped</p></body></html>");
  shop_.add("/gate/started.html", "text/html", "<html><body><p>Add to cart In stock again</p></body></html>");
  shop_.hold("/gate/stopped.html");
  shop_.hold("/gate/started.html");
  auto host =
      startHost("visit " + first +
                    "\n"
                    "advance 1500\n"
                    "wait connected 10000\n"
                    "visit " +
                    shop_.url("/gate/stopped.html") +
                    "\n"
                    "advance 1500\n"
                    "wait disconnected 10000\n"
                    "type textfield kettle\n"
                    "call searchVindara\n"
                    "expect \"alert Vindara application is not runnning OR YOU ARE NOT LOGGED IN, please "
                    "start the application OR LOG IN and then try search again\"\n"
                    "visit " +
                    shop_.url("/gate/started.html") +
                    "\n"
                    "advance 1500\n"
                    "wait connected 10000\n",
                program_->listenerPort());

  ASSERT_TRUE(shop_.waitForRequest("/gate/stopped.html", 20s));
  EXPECT_EQ(program_->stop(), 0);
  shop_.release("/gate/stopped.html");

  ASSERT_TRUE(shop_.waitForRequest("/gate/started.html", 20s));
  ASSERT_TRUE(program_->start()) << program_->errorOutput();
  shop_.release("/gate/started.html");

  const HostRun run = finish(*host);
  EXPECT_EQ(run.exitCode, 0) << run;
  EXPECT_TRUE(eventually([&] { return contains(pageReceived(), "again"); }, 5s)) << pageReceived();
}

// A shop page in windows-1252 reaches the main program as UTF-8 text, and what is
// captured off it is stored as UTF-8. Its price is written with a decimal comma, which is
// stored as a point, so the service reads the price's value as the shop meant it.
TEST_F(CaptureLoop, AWindows1252PageArrivesAndIsStoredAsUtf8) {
  const std::string euro = "\xe2\x82\xac";  // "\x80" in windows-1252
  const ShopProduct cafe{"Caf\xe9 cr\xe8me", std::string("\x80") + "39,00",
                         "Caf\xe9 au lait, 3.50 \x80 la tasse.", "/img/cafe.png", ""};
  shop_.add("/cafe.html", "text/html; charset=windows-1252",
            testing_support::productPage(cafe, "windows-1252"));
  shop_.add(cafe.picturePath, "image/png", testing_support::productPicture("cafe"));
  const HostRun run = browse("visit " + shop_.url("/cafe.html") +
                             "\n"
                             "advance 1500\n"
                             "wait reply 15000\n"
                             "drag #name map_pn\n"
                             "drag #price map_pp\n"
                             "type map_ptag caf\xc3\xa9\n"
                             "save\n");
  ASSERT_EQ(run.exitCode, 0) << run;

  ASSERT_TRUE(eventually([&] { return contains(pageReceived(), "la tasse"); })) << pageReceived();
  const std::string received = pageReceived();
  EXPECT_TRUE(contains(received, "<h1 id=\"name\">Caf\xc3\xa9 cr\xc3\xa8me</h1>")) << received;
  EXPECT_TRUE(contains(received, "<span id=\"price\">" + euro + "39,00</span>")) << received;
  EXPECT_FALSE(contains(received, "\xef\xbf\xbd")) << "replacement characters: " << received;

  ASSERT_TRUE(eventually([&] { return !service("SELECT 1 FROM products").empty(); }))
      << program_->errorOutput();
  EXPECT_EQ(service("SELECT name, price, price_value FROM products"),
            (Rows{{"Caf\xc3\xa9 cr\xc3\xa8me", euro + "39.00", "39.0"}}));
  EXPECT_EQ(service("SELECT tag FROM product_tags"), (Rows{{"caf\xc3\xa9"}}));
}

}  // namespace
