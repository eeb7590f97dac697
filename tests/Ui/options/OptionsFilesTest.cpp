// The settings behind the options dialog, without a display: the blocked-sites list, the proxy
// choices over a scripted detection and keep-alive, the help messages and the autostart entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../ScriptedProxy.h"
#include "TempFolder.h"
#include "../UiHome.h"
#include "Ui/options/detail/VdraAutostartEntry.h"
#include "Ui/options/detail/VdraBlockedSites.h"
#include "Ui/options/detail/VdraHelpOptions.h"
#include "Ui/options/VdraProxyOptions.h"
#include "vindaraws/VdraProxySettings.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;
using ui_test::ScriptedProxy;
using V = std::vector<std::string>;

class OptionsFiles : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(home.install("data")); }
  void TearDown() override { Vdra::setProxySettings({}); }

  std::filesystem::path dataFile(const std::string& name) const { return home.install("data") / name; }

  ui_test::UiHome home;
};

// ---- blocked sites ----

TEST_F(OptionsFiles, BlockedSitesAreAppendedInOrder) {
  VdraBlockedSites sites;
  EXPECT_EQ(sites.file(), dataFile("block_websites.lst"));
  EXPECT_TRUE(sites.load().empty());
  EXPECT_TRUE(sites.add("example.com"));
  EXPECT_TRUE(sites.add("shop.example.org"));
  EXPECT_EQ(readFile(sites.file()), "/number=2\r\n/website1=example.com\r\n/website2=shop.example.org\r\n");
  EXPECT_EQ(sites.load(), (V{"example.com", "shop.example.org"}));
}

TEST_F(OptionsFiles, BlockedSiteTextsThatWouldBreakTheFileAreRefused) {
  VdraBlockedSites sites;
  ASSERT_TRUE(sites.add("a.com"));
  const std::string before = readFile(sites.file());
  for (const char* text : {"", "b.com\nwebsite1=c.com", "b.com\r", "tab\there", "del\x7f"}) {
    EXPECT_FALSE(sites.add(text)) << text;
    EXPECT_EQ(readFile(sites.file()), before) << text;
  }
}

TEST_F(OptionsFiles, UnblockRenumbersTheOthers) {
  struct UnblockCase {
    const char* what;
    V sites;
    int position;
    const char* bytes;  // null: no list file
  };
  const UnblockCase cases[] = {
      {"the second of three",
       {"a.com", "b.com", "c.net"},
       2,
       "/number=2\r\n/website1=a.com\r\n/website2=c.net\r\n"},
      {"the first of two", {"a.com", "b.com"}, 1, "/number=1\r\n/website1=b.com\r\n"},
      {"nothing selected", {"a.com", "b.com"}, 0, "/number=2\r\n/website1=a.com\r\n/website2=b.com\r\n"},
      {"the only one", {"a.com"}, 1, nullptr},
  };
  for (const auto& c : cases) {
    VdraBlockedSites sites;
    std::filesystem::remove(sites.file());
    for (const auto& site : c.sites) ASSERT_TRUE(sites.add(site));
    // A leftover from an interrupted removal must not leak into the new list.
    writeFile(dataFile("block_websites.bak"), "/number=9\r\n/website9=stale.com\r\n");
    sites.unblock(c.position);
    if (c.bytes != nullptr) {
      EXPECT_EQ(readFile(sites.file()), c.bytes) << c.what;
    } else {
      EXPECT_FALSE(std::filesystem::exists(sites.file())) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(dataFile("block_websites.bak"))) << c.what;
  }
}

TEST_F(OptionsFiles, MissingBlockedEntriesReadAsNone) {
  writeFile(dataFile("block_websites.lst"), "number=3\r\nwebsite1=a.com\r\nwebsite3=c.com\r\n");
  EXPECT_EQ(VdraBlockedSites().load(), (V{"a.com", "none", "c.com"}));
}

// ---- proxy ----

TEST_F(OptionsFiles, FirstOpeningChoosesDirect) {
  ScriptedProxy script;
  VdraProxyOptions options(script.services());
  EXPECT_EQ(readFile(dataFile("proxy_config.ini")), "/proxyconfig=0\r\n/radioBtn=1\r\n");
  const ProxyPageState state = options.state();
  EXPECT_EQ(state.choice, ProxyChoice::Direct);
  EXPECT_EQ(state.server, "0");
  EXPECT_EQ(state.port, "1");
}

TEST_F(OptionsFiles, TheStoredChoiceFillsThePage) {
  struct StateCase {
    const char* radio;
    ProxyChoice choice;
  };
  const StateCase cases[] = {{"1", ProxyChoice::Direct},
                             {"2", ProxyChoice::AutoDetect},
                             {"3", ProxyChoice::Manual},
                             {"4", ProxyChoice::AutoConfigUrl},
                             {"5", ProxyChoice::None}};
  for (const auto& c : cases) {
    writeFile(dataFile("proxy_config.ini"), std::string("radioBtn=") + c.radio +
                                                "\r\nproxyserver=http://10.1.1.1\r\nproxyport=3128\r\n"
                                                "proxyAutoURL=http://wpad/proxy.pac\r\n");
    ScriptedProxy script;
    const ProxyPageState state = VdraProxyOptions(script.services()).state();
    EXPECT_EQ(state.choice, c.choice) << c.radio;
    EXPECT_EQ(state.server, "http://10.1.1.1");
    EXPECT_EQ(state.port, "3128");
    EXPECT_EQ(state.autoUrl, "http://wpad/proxy.pac");
  }
}

TEST_F(OptionsFiles, BadManualProxiesAreRefusedAndNothingIsWritten) {
  struct Refusal {
    const char* host;
    const char* port;
    const char* message;
  };
  const Refusal cases[] = {
      {"", "8080", VdraProxyOptions::kServerEmpty},
      {"http://10.0.0.1", "", VdraProxyOptions::kPortEmpty},
      {"10.0.0.1", "8080", VdraProxyOptions::kBadUrl},
      {"https://10.0.0.1", "8080", VdraProxyOptions::kBadUrl},
      {"http://", "8080", VdraProxyOptions::kBadUrl},
      {"http://10.0.0.1 x", "8080", VdraProxyOptions::kBadUrl},
      {"http://10.0.0.1", "0", VdraProxyOptions::kBadUrl},
      {"http://10.0.0.1", "65536", VdraProxyOptions::kBadUrl},
      {"http://10.0.0.1", "80a", VdraProxyOptions::kBadUrl},
      {"http://10.0.0.1", "-1", VdraProxyOptions::kBadUrl},
  };
  ScriptedProxy script;
  VdraProxyOptions options(script.services());
  const std::string before = readFile(dataFile("proxy_config.ini"));
  for (const auto& c : cases) {
    EXPECT_EQ(options.save(ProxyChoice::Manual, c.host, c.port, {}), c.message) << c.host << " " << c.port;
    EXPECT_EQ(options.test(ProxyChoice::Manual, c.host, c.port, {}).refusal, c.message)
        << c.host << " " << c.port;
  }
  EXPECT_EQ(readFile(dataFile("proxy_config.ini")), before);
  EXPECT_TRUE(script.calls.empty());
}

TEST_F(OptionsFiles, ManualProxyIsWrittenWithItsSchemeAndAppliedWithout) {
  ScriptedProxy script;
  VdraProxyOptions options(script.services());
  EXPECT_EQ(options.save(ProxyChoice::Manual, "http://10.0.0.1", "8080", {}), "");
  EXPECT_EQ(readFile(dataFile("proxy_config.ini")),
            "/proxyconfig=2\r\n/proxyport=8080\r\n/proxyserver=http://10.0.0.1\r\n/radioBtn=3\r\n");
  EXPECT_EQ(script.calls, (V{"ping"}));  // the keep-alive after saving
  const Vdra::VdraProxySettings applied = Vdra::proxySettings();
  EXPECT_EQ(applied.mode, 2);
  EXPECT_EQ(applied.host, "10.0.0.1");
  EXPECT_EQ(applied.port, 8080);
}

TEST_F(OptionsFiles, AutoDetectAsksInOrderUntilOneAnswers) {
  ScriptedProxy script;
  script.user = "proxy.lan:3128";
  script.fallback = "never.asked:1";
  VdraProxyOptions options(script.services());
  EXPECT_EQ(options.chooseAutoDetect(), "");
  EXPECT_EQ(script.calls, (V{"detectForUrl()", "userProxyConfig"}));
  EXPECT_EQ(readFile(dataFile("proxy_config.ini")),
            "/proxyconfig=2\r\n/proxyport=3128\r\n/proxyserver=proxy.lan\r\n/radioBtn=2\r\n");

  // Nothing found: the message, and the settings stay as they were.
  ScriptedProxy none;
  VdraProxyOptions again(none.services());
  const std::string before = readFile(dataFile("proxy_config.ini"));
  EXPECT_EQ(again.chooseAutoDetect(), VdraProxyOptions::kNotDetected);
  EXPECT_EQ(none.calls, (V{"detectForUrl()", "userProxyConfig", "defaultProxyConfig"}));
  EXPECT_EQ(readFile(dataFile("proxy_config.ini")), before);
}

TEST_F(OptionsFiles, AutomaticAddressAsksTheDetectionForThatAddressOnly) {
  ScriptedProxy script;
  script.detected = "10.2.2.2:8000";
  VdraProxyOptions options(script.services());
  EXPECT_EQ(options.save(ProxyChoice::AutoConfigUrl, {}, {}, ""), VdraProxyOptions::kServerEmpty);
  EXPECT_TRUE(script.calls.empty());
  EXPECT_EQ(options.save(ProxyChoice::AutoConfigUrl, {}, {}, "http://wpad/proxy.pac"), "");
  EXPECT_EQ(script.calls, (V{"detectForUrl(http://wpad/proxy.pac)"}));
  EXPECT_EQ(
      readFile(dataFile("proxy_config.ini")),
      "/proxyAutoURL=http://wpad/proxy.pac\r\n/proxyconfig=2\r\n/proxyport=8000\r\n/proxyserver=10.2.2.2\r\n"
      "/radioBtn=4\r\n");
  EXPECT_EQ(Vdra::proxySettings().host, "10.2.2.2");

  // Its test is that save, without a keep-alive.
  script.calls.clear();
  const auto outcome = options.test(ProxyChoice::AutoConfigUrl, {}, {}, "http://wpad/other.pac");
  EXPECT_FALSE(outcome.message);
  EXPECT_EQ(script.calls, (V{"detectForUrl(http://wpad/other.pac)"}));
}

TEST_F(OptionsFiles, TestPingsWithTheSettingsItMade) {
  ScriptedProxy script;
  VdraProxyOptions options(script.services());
  Vdra::setProxySettings(Vdra::VdraProxySettings(2, "old.proxy", 1, {}, {}));
  EXPECT_EQ(options.test(ProxyChoice::Direct, {}, {}, {}).message, VdraProxyOptions::kWorks);
  EXPECT_EQ(script.pingedWith.back().mode, 0);

  script.pingAnswer = "";
  const auto manual = options.test(ProxyChoice::Manual, "http://10.0.0.1", "8080", {});
  EXPECT_EQ(manual.message, VdraProxyOptions::kNoConnection);
  EXPECT_EQ(script.pingedWith.back().host, "10.0.0.1");
  EXPECT_EQ(script.pingedWith.back().port, 8080);
  EXPECT_EQ(options.state().choice, ProxyChoice::Manual);  // written as Save writes it
  EXPECT_EQ(script.calls, (V{"ping", "ping"}));            // once each: no keep-alive of Save's

  const auto autoDetect = options.test(ProxyChoice::AutoDetect, {}, {}, {});
  EXPECT_FALSE(autoDetect.message);
  EXPECT_EQ(script.calls.size(), 2u);
}

TEST_F(OptionsFiles, DirectClearsTheProxy) {
  writeFile(dataFile("proxy_config.ini"),
            "radioBtn=3\r\nproxyconfig=2\r\nproxyserver=http://x\r\nproxyport=1\r\n");
  ScriptedProxy script;
  VdraProxyOptions options(script.services());
  options.chooseDirect();
  EXPECT_EQ(readFile(dataFile("proxy_config.ini")),
            "/proxyconfig=0\r\n/proxyport=\r\n/proxyserver=\r\n/radioBtn=1\r\n");
  EXPECT_EQ(options.save(ProxyChoice::Direct, {}, {}, {}), "");
  EXPECT_EQ(Vdra::proxySettings().mode, 0);
}

// ---- help messages ----

TEST_F(OptionsFiles, HelpMessagesFillMissingKeysWithShow) {
  writeFile(dataFile("help_config.ini"), "captureVal=0\r\nlaunchVal=\r\n");
  VdraHelpOptions help;
  EXPECT_EQ(readFile(dataFile("help_config.ini")),
            "/alertVal=1\r\n/captureVal=0\r\n/default_open=1\r\n/launchVal=1\r\n");
  EXPECT_FALSE(help.shows("captureVal"));
  EXPECT_TRUE(help.shows("alertVal"));
  help.setShown("alertVal", false);
  help.setShown("captureVal", true);
  EXPECT_EQ(readFile(dataFile("help_config.ini")),
            "/alertVal=0\r\n/captureVal=1\r\n/default_open=1\r\n/launchVal=1\r\n");
}

// ---- autostart entry ----

TEST_F(OptionsFiles, AutostartEntryIsMadeAndRemoved) {
  EXPECT_EQ(VdraAutostartEntry::file(), home.config("autostart/vindara.desktop"));
  EXPECT_FALSE(VdraAutostartEntry::exists());
  ASSERT_TRUE(VdraAutostartEntry::create("/opt/vindara/bin/vindara"));
  EXPECT_TRUE(VdraAutostartEntry::exists());
  EXPECT_EQ(readFile(home.config("autostart/vindara.desktop")),
            "[Desktop Entry]\nType=Application\nName=vindara\nExec=\"/opt/vindara/bin/vindara\"\n");
  EXPECT_TRUE(VdraAutostartEntry::remove());
  EXPECT_FALSE(VdraAutostartEntry::exists());
  EXPECT_TRUE(VdraAutostartEntry::remove());  // nothing to remove is no failure
}

TEST_F(OptionsFiles, AutostartExecLineQuotesThePath) {
  struct QuoteCase {
    const char* path;
    const char* exec;
  };
  const QuoteCase cases[] = {
      {"/home/a b/vindara", "Exec=\"/home/a b/vindara\""},
      {"/opt/\"q\"/vindara", "Exec=\"/opt/\\\\\"q\\\\\"/vindara\""},
      {"/opt/$HOME`x`/vindara", "Exec=\"/opt/\\\\$HOME\\\\`x\\\\`/vindara\""},
      {"/opt/back\\slash/vindara", "Exec=\"/opt/back\\\\\\\\slash/vindara\""},
      {"/opt/100%/vindara", "Exec=\"/opt/100%%/vindara\""},
      {"/opt/line\nbreak/vindara", "Exec=\"/opt/line\\nbreak/vindara\""},
  };
  for (const auto& c : cases) {
    const std::string text = VdraAutostartEntry::text(c.path);
    EXPECT_NE(text.find(std::string("\n") + c.exec + "\n"), std::string::npos) << text;
  }
}

TEST_F(OptionsFiles, AutostartEntryFallsBackToTheHomeConfigFolder) {
  testing_support::TempFolder otherHome("vindara-home");
  const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  setenv("HOME", otherHome.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(VdraAutostartEntry::file(), otherHome / ".config/autostart/vindara.desktop");
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
