// The options dialog run through the scripted modal host on the offscreen platform: its tabs
// and pages, what each page writes and when, and the connection test against vindara-service.
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "ScriptedModalHost.h"
#include "WindowSystemInput.h"
#include "../ScriptedProxy.h"
#include "ServiceEndpoint.h"
#include "ServiceProcess.h"
#include "TempFolder.h"
#include "../UiHome.h"
#include "Ui/account/VdraAccountDialogs.h"
#include "Ui/frame/CMainFrame.h"
#include "Ui/options/VdraOptTabCtrlHolder.h"
#include "Ui/popups/VdraPopupSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/RadioButton.h"

namespace {

using namespace platform::ui;
using testing_support::control;
using testing_support::readFile;
using testing_support::writeFile;
using V = std::vector<std::string>;

V items(const ListBox& list) {
  V texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i));
  return texts;
}

class OptionsDialog : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(home.install("data"));
    LoadPopupSettings();
  }
  void TearDown() override { Vdra::setProxySettings({}); }

  // Runs the dialog; `script` acts on it, then the OK or Cancel button ends it. The simple
  // message boxes it opens are noted and closed with `simpleAnswer`.
  int run(const std::function<void(VdraOptTabCtrlHolder&)>& script, int end = result::kCancel,
          VdraProxyServices services = {}) {
    VdraOptTabCtrlHolder dialog(nullptr, CMainFrame::iconResource(128),
                                services.ping ? std::move(services) : proxy.services());
    host.dialogScript = [&](Dialog& d) {
      if (auto* box = dynamic_cast<VdraSimpleMessageBox*>(&d)) {
        simpleBoxes.push_back(box->message());
        return simpleAnswer;
      }
      script(dialog);
      control<Button>(dialog, end).click();
      return end;
    };
    return dialog.doModal();
  }

  V messages() const {
    V texts;
    for (const auto& m : host.messages) texts.push_back(m.text);
    return texts;
  }
  std::filesystem::path dataFile(const std::string& name) const { return home.install("data") / name; }

  ui_test::UiHome home;
  testing_support::ScriptedModalHost host;
  ui_test::ScriptedProxy proxy;
  V simpleBoxes;
  int simpleAnswer = result::kOk;
};

TEST_F(OptionsDialog, FourTabsInOrderWithTheCurrentPageShown) {
  run([](VdraOptTabCtrlHolder& d) {
    EXPECT_EQ(d.text(), "Options");
    d.show();
    VdraOptTabCtrl& tabs = d.tabs();
    EXPECT_EQ(tabs.id(), VdraOptTabCtrlHolder::kTabControl);
    V labels;
    for (int i = 0; i < tabs.itemCount(); ++i) labels.push_back(tabs.item(i)->text);
    EXPECT_EQ(labels, (V{"Popup Alerts", "Autocapture", "Startup/Proxy", "Help Messages"}));
    EXPECT_TRUE(tabs.popupSetting().isVisible());
    EXPECT_FALSE(tabs.otherOptions().isVisible());

    // A click on the third tab shows its page alone.
    const Rect third = tabs.itemRect(2);
    QTest::mouseClick(tabs.widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(third.left + third.width() / 2, third.top + third.height() / 2));
    EXPECT_EQ(tabs.currentSelection(), 2);
    EXPECT_TRUE(tabs.otherOptions().isVisible());
    EXPECT_FALSE(tabs.popupSetting().isVisible());
  });
}

TEST_F(OptionsDialog, FirstOpeningCreatesTheProxyFileAndShowsDirect) {
  ASSERT_FALSE(std::filesystem::exists(dataFile("proxy_config.ini")));
  run([](VdraOptTabCtrlHolder& d) {
    VdraOtherOptions& page = d.tabs().otherOptions();
    const int ticked[] = {control<RadioButton>(page, VdraOtherOptions::kDirect).getCheck(),
                          control<RadioButton>(page, VdraOtherOptions::kAutoDetect).getCheck(),
                          control<RadioButton>(page, VdraOtherOptions::kManual).getCheck(),
                          control<RadioButton>(page, VdraOtherOptions::kAutoConfig).getCheck()};
    EXPECT_EQ(std::vector<int>(std::begin(ticked), std::end(ticked)), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_FALSE(control<Edit>(page, VdraOtherOptions::kProxyHost).isEnabled());
  });
  EXPECT_EQ(readFile(dataFile("proxy_config.ini")), "/proxyconfig=0\r\n/radioBtn=1\r\n");
}

TEST_F(OptionsDialog, ManualProxyNeedsTheSchemeAndIsApplied) {
  run([&](VdraOptTabCtrlHolder& d) {
    VdraOtherOptions& page = d.tabs().otherOptions();
    auto& manual = control<RadioButton>(page, VdraOtherOptions::kManual);
    manual.click();
    EXPECT_EQ(manual.getCheck(), 1);
    EXPECT_EQ(control<RadioButton>(page, VdraOtherOptions::kDirect).getCheck(), 0);
    EXPECT_TRUE(control<Edit>(page, VdraOtherOptions::kProxyHost).isEnabled());
    EXPECT_FALSE(control<Edit>(page, VdraOtherOptions::kAutoConfigUrl).isEnabled());
    control<Edit>(page, VdraOtherOptions::kProxyHost).setText("10.0.0.1");
    control<Edit>(page, VdraOtherOptions::kProxyPort).setText("8080");
    control<Button>(page, VdraOtherOptions::kSave).click();
    EXPECT_EQ(messages(), (V{VdraProxyOptions::kBadUrl}));
    control<Edit>(page, VdraOtherOptions::kProxyHost).setText("http://10.0.0.1");
    control<Button>(page, VdraOtherOptions::kSave).click();
    EXPECT_EQ(host.messages.size(), 1u);
  });
  // The page's defaults that were read (the empty automatic address) are saved with the rest.
  EXPECT_EQ(readFile(dataFile("proxy_config.ini")),
            "/proxyAutoURL=\r\n/proxyconfig=2\r\n/proxyport=8080\r\n/proxyserver=http://10.0.0.1\r\n/"
            "radioBtn=3\r\n");
  const auto applied = Vdra::proxySettings();
  EXPECT_EQ(applied.mode, 2);
  EXPECT_EQ(applied.host, "10.0.0.1");
  EXPECT_EQ(applied.port, 8080);

  // Opened again, the page shows the manual proxy.
  run([](VdraOptTabCtrlHolder& d) {
    VdraOtherOptions& page = d.tabs().otherOptions();
    EXPECT_EQ(control<RadioButton>(page, VdraOtherOptions::kManual).getCheck(), 1);
    EXPECT_EQ(control<Edit>(page, VdraOtherOptions::kProxyHost).text(), "http://10.0.0.1");
    EXPECT_EQ(control<Edit>(page, VdraOtherOptions::kProxyPort).text(), "8080");
  });
}

TEST_F(OptionsDialog, AutoDetectAsksInOrderAndSaysWhenNothingWasFound) {
  run([](VdraOptTabCtrlHolder& d) {
    control<RadioButton>(d.tabs().otherOptions(), VdraOtherOptions::kAutoDetect).click();
  });
  EXPECT_EQ(proxy.calls, (V{"detectForUrl()", "userProxyConfig", "defaultProxyConfig"}));
  EXPECT_EQ(messages(), (V{VdraProxyOptions::kNotDetected}));
  EXPECT_EQ(readFile(dataFile("proxy_config.ini")), "/proxyconfig=0\r\n/radioBtn=1\r\n");

  proxy.calls.clear();
  proxy.fallback = "gate.lan:8000";
  run([](VdraOptTabCtrlHolder& d) {
    control<RadioButton>(d.tabs().otherOptions(), VdraOtherOptions::kAutoDetect).click();
  });
  EXPECT_EQ(proxy.calls, (V{"detectForUrl()", "userProxyConfig", "defaultProxyConfig"}));
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(
      readFile(dataFile("proxy_config.ini")),
      "/proxyAutoURL=\r\n/proxyconfig=2\r\n/proxyport=8000\r\n/proxyserver=gate.lan\r\n/radioBtn=2\r\n");
}

// The connection test with the program's own detection and keep-alive, against the service.
TEST_F(OptionsDialog, TestPingsTheServiceDirectlyOrThroughTheProxy) {
  testing_support::ServiceProcess service;
  testing_support::ScopedEndpoint endpoint(service.endpoint());
  int pings = 0;
  VdraProxyServices services = systemProxyServices();
  services.ping = [ping = services.ping, &pings] {
    ++pings;
    return ping();
  };
  const auto test = [&](const std::function<void(VdraOtherOptions&)>& choose) {
    run(
        [&](VdraOptTabCtrlHolder& d) {
          VdraOtherOptions& page = d.tabs().otherOptions();
          choose(page);
          control<Button>(page, VdraOtherOptions::kTest).click();
        },
        result::kCancel, services);
  };

  test([](VdraOtherOptions& page) { control<RadioButton>(page, VdraOtherOptions::kDirect).click(); });
  EXPECT_EQ(simpleBoxes, (V{"WORKS!"}));
  EXPECT_EQ(pings, 1);

  // A proxy on a port where nothing listens: the call cannot get through.
  test([](VdraOtherOptions& page) {
    control<RadioButton>(page, VdraOtherOptions::kManual).click();
    control<Edit>(page, VdraOtherOptions::kProxyHost).setText("http://127.0.0.1");
    control<Edit>(page, VdraOtherOptions::kProxyPort).setText(std::to_string(testing_support::closedPort()));
  });
  EXPECT_EQ(simpleBoxes.back(), VdraProxyOptions::kNoConnection);
  EXPECT_EQ(pings, 2);
  EXPECT_EQ(Vdra::proxySettings().host, "127.0.0.1");  // the test's settings stay after OK

  // Auto-detect has no test: nothing is pinged, and the file is applied.
  writeFile(dataFile("proxy_config.ini"), "radioBtn=2\r\nproxyconfig=0\r\n");
  test([](VdraOtherOptions& page) { control<Button>(page, VdraOtherOptions::kTest).click(); });
  EXPECT_EQ(pings, 2);
  EXPECT_EQ(simpleBoxes.size(), 2u);
  EXPECT_EQ(Vdra::proxySettings().mode, 0);
}

TEST_F(OptionsDialog, ClosingTheTestsBoxOtherwiseAppliesTheFile) {
  simpleAnswer = result::kCancel;
  run([](VdraOptTabCtrlHolder& d) {
    VdraOtherOptions& page = d.tabs().otherOptions();
    control<RadioButton>(page, VdraOtherOptions::kDirect).click();
    Vdra::setProxySettings(Vdra::VdraProxySettings(2, "left.over", 1, {}, {}));
    control<Button>(page, VdraOtherOptions::kTest).click();
  });
  EXPECT_EQ(simpleBoxes, (V{"WORKS!"}));
  EXPECT_EQ(Vdra::proxySettings().mode, 0);
}

TEST_F(OptionsDialog, BlockedSitesFollowTheListPositions) {
  run([&](VdraOptTabCtrlHolder& d) {
    VdraBlockedWebsites& page = d.tabs().blockedWebsites();
    auto& site = control<Edit>(page, VdraBlockedWebsites::kSiteEdit);
    auto& add = control<Button>(page, VdraBlockedWebsites::kAdd);
    for (const char* text : {"zeta.com", "alpha.com", "mid.org"}) {
      site.setText(text);
      add.click();
    }
    auto& list = control<ListBox>(page, VdraBlockedWebsites::kSiteList);
    EXPECT_EQ(items(list), (V{"zeta.com", "alpha.com", "mid.org"}));  // the file's order, not sorted
    site.setText("");
    add.click();
    EXPECT_EQ(messages(), (V{"Please enter a valid url"}));
    list.setCurrentSelection(1);
    control<Button>(page, VdraBlockedWebsites::kUnblock).click();
    EXPECT_EQ(items(list), (V{"zeta.com", "mid.org"}));
  });
  EXPECT_EQ(readFile(dataFile("block_websites.lst")),
            "/number=2\r\n/website1=zeta.com\r\n/website2=mid.org\r\n");

  run([&](VdraOptTabCtrlHolder& d) {
    EXPECT_EQ(items(control<ListBox>(d.tabs().blockedWebsites(), VdraBlockedWebsites::kSiteList)),
              (V{"zeta.com", "mid.org"}));
  });
}

TEST_F(OptionsDialog, HelpMessagesSaveEachClick) {
  writeFile(dataFile("help_config.ini"), "captureVal=0\r\nlaunchVal=1\r\ndefault_open=1\r\n");
  run([&](VdraOptTabCtrlHolder& d) {
    VdraBrowserOptions& page = d.tabs().browserOptions();
    EXPECT_EQ(readFile(dataFile("help_config.ini")),
              "/alertVal=1\r\n/captureVal=0\r\n/default_open=1\r\n/launchVal=1\r\n");
    EXPECT_EQ(control<CheckBox>(page, 1092).getCheck(), 1);  // capture: hidden
    EXPECT_EQ(control<CheckBox>(page, 1095).getCheck(), 0);
    EXPECT_EQ(control<CheckBox>(page, 1096).getCheck(), 1);  // alert: shown

    auto& hideAlert = control<CheckBox>(page, 1093);
    hideAlert.click();
    hideAlert.click();  // unticks it as a box would; the pair still says "hide"
    EXPECT_EQ(hideAlert.getCheck(), 1);
    EXPECT_EQ(control<CheckBox>(page, 1096).getCheck(), 0);
    EXPECT_EQ(readFile(dataFile("help_config.ini")),
              "/alertVal=0\r\n/captureVal=0\r\n/default_open=1\r\n/launchVal=1\r\n");
  });
}

TEST_F(OptionsDialog, CancelKeepsThePopupFileButNotTheOtherPagesUndone) {
  const std::string popups = readFile(dataFile("popup_config.ini"));
  ASSERT_FALSE(popups.empty());
  const auto changeAll = [&](VdraOptTabCtrlHolder& d) {
    control<CheckBox>(d.tabs().popupSetting(), VdraPopupSetting::kGenerationShow).click();
    control<CheckBox>(d.tabs().browserOptions(), 1094).click();  // hide launch help
    proxy.user = "proxy.lan:3128";
    control<RadioButton>(d.tabs().otherOptions(), VdraOtherOptions::kAutoDetect).click();
  };
  run(changeAll, result::kCancel);
  EXPECT_EQ(readFile(dataFile("popup_config.ini")), popups);
  EXPECT_NE(readFile(dataFile("help_config.ini")).find("/launchVal=0\r\n"), std::string::npos);
  EXPECT_NE(readFile(dataFile("proxy_config.ini")).find("/radioBtn=2\r\n"), std::string::npos);

  // OK writes the boxes: the generation popup (shown by default) is now hidden, the others keep
  // their values through the hidden boxes.
  run(
      [](VdraOptTabCtrlHolder& d) {
        control<CheckBox>(d.tabs().popupSetting(), VdraPopupSetting::kGenerationShow).click();
      },
      result::kOk);
  std::string expected = popups;
  const std::string before = "/TEMPLATE_GENERATION_show=Yes\r\n";
  ASSERT_NE(expected.find(before), std::string::npos);
  expected.replace(expected.find(before), before.size(), "/TEMPLATE_GENERATION_show=No\r\n");
  EXPECT_EQ(readFile(dataFile("popup_config.ini")), expected);
  EXPECT_EQ(popupSettings().get("", "TEMPLATE_GENERATION_show").toString(), "No");
}

TEST_F(OptionsDialog, StartupBoxMakesAndRemovesTheAutostartEntry) {
  const auto entry = home.config("autostart/vindara.desktop");
  run([](VdraOptTabCtrlHolder& d) {
    auto& box = control<CheckBox>(d.tabs().otherOptions(), VdraOtherOptions::kStartup);
    EXPECT_EQ(box.getCheck(), 0);
    box.click();
  });
  const std::string text = readFile(entry);
  EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
  EXPECT_NE(text.find("Exec=\"/"), std::string::npos);  // an absolute path, quoted
  EXPECT_NE(text.find("/vindara\"\n"), std::string::npos);

  run([](VdraOptTabCtrlHolder& d) {
    auto& box = control<CheckBox>(d.tabs().otherOptions(), VdraOtherOptions::kStartup);
    EXPECT_EQ(box.getCheck(), 1);
    box.click();
  });
  EXPECT_FALSE(std::filesystem::exists(entry));
}

// Enter in Autocapture's address box adds the address, in the proxy boxes it saves the proxy
// (what "Save" alone keeps), on a check box it is OK and on Cancel it is Cancel.
TEST_F(OptionsDialog, EnterPressesTheButtonOfTheBoxElseOkUnlessCancelHasTheFocus) {
  using testing_support::pressOn;
  using testing_support::typeInto;
  V sites;  // as each opening adds one, saved at once
  for (const int last : {VdraOtherOptions::kStartup, result::kCancel}) {
    sites.push_back(last == result::kCancel ? "two.example" : "one.example");
    VdraOptTabCtrlHolder dialog(nullptr, CMainFrame::iconResource(128), proxy.services());
    host.messages.clear();
    host.dialogScript = [&](Dialog& d) {
      dialog.tabs().SelectPage(1);
      VdraBlockedWebsites& page = dialog.tabs().blockedWebsites();
      auto& site = control<Edit>(page, VdraBlockedWebsites::kSiteEdit);
      typeInto(d, site, sites.back());
      pressOn(d, site);
      EXPECT_EQ(items(control<ListBox>(page, VdraBlockedWebsites::kSiteList)), sites);

      dialog.tabs().SelectPage(2);
      VdraOtherOptions& other = dialog.tabs().otherOptions();
      control<RadioButton>(other, VdraOtherOptions::kManual).click();
      typeInto(d, control<Edit>(other, VdraOtherOptions::kProxyHost), "10.0.0.1");
      typeInto(d, control<Edit>(other, VdraOtherOptions::kProxyPort), "8080");
      pressOn(d, control<Edit>(other, VdraOtherOptions::kProxyPort));
      EXPECT_EQ(messages(), (V{VdraProxyOptions::kBadUrl}));  // "Save" checked the address
      EXPECT_FALSE(d.ended());

      pressOn(d, last == result::kCancel ? control<Window>(d, result::kCancel)
                                         : control<Window>(other, VdraOtherOptions::kStartup));
      return 0;
    };
    EXPECT_EQ(dialog.doModal(), last == result::kCancel ? result::kCancel : result::kOk) << last;
  }
  EXPECT_EQ(readFile(dataFile("block_websites.lst")),
            "/number=2\r\n/website1=one.example\r\n/website2=two.example\r\n");
}

}  // namespace
