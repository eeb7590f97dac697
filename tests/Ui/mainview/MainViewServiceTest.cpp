// The main view of the running program against vindara-service: a search shows its rows and
// total, and the search history outlives a logout.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../engine/support/LiveService.h"
#include "../../engine/support/TestSession.h"
#include "ScriptedModalHost.h"
#include "../UiHome.h"
#include "../UiRecording.h"
#include "../UiTestSupport.h"
#include "Ui/controls/CVdraCheckBox.h"
#include "Ui/frame/CVdraLoginView.h"
#include "Ui/frame/CVindaraApp.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/mainview/CVindarauiView.h"
#include "platform/ui/Edit.h"
#include "vindaraws/VdraServiceClient.h"

namespace {

using engine_test::LiveService;
using testing_support::findControl;
using testing_support::writeFile;

class MainViewService : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    live_ = std::make_unique<LiveService>();
    user_ = live_->newUser("viewer");
    for (const char* name : {"brass lamp", "desk lamp", "lamp shade"}) {
      ASSERT_EQ(VdraServiceClient::AddProdData(name, std::string("about ") + name, "http://shop.example/lamp",
                                               "10.00", user_.session, "", "", "", "", "", "", ""),
                1);
    }
  }
  static void TearDownTestSuite() { live_.reset(); }

  void SetUp() override {
    engine_test::setSession("");
    writeFile(home.install("detector_keywords.ini"), "[detector_port]\nport=0\n[keys]\nmatch=0\nnumber=0\n");
    writeFile(home.install("data/startup_config.ini"), "firsttime=1\n");
    app = std::make_unique<CVindaraApp>([] {});
    ASSERT_TRUE(app->InitInstance(0));
    login();
    ASSERT_EQ(app->activeView(), &app->mainView());
  }
  void TearDown() override {
    app.reset();
    engine_test::setSession("");
  }

  void login() {
    CVdraLoginView& view = app->loginView();
    static_cast<platform::ui::Edit*>(findControl(view, CVdraLoginView::kUserName))->setText(user_.name);
    static_cast<platform::ui::Edit*>(findControl(view, CVdraLoginView::kPassword))->setText(user_.password);
    static_cast<CVdraCheckBox*>(findControl(view, CVdraLoginView::kAutoLogin))->SetCheck(0);
    view.OnLogin();
  }
  CVindarauiView& view() { return app->mainView(); }

  static inline std::unique_ptr<LiveService> live_;
  static inline LiveService::User user_;
  ui_test::UiHome home;
  testing_support::ScriptedModalHost modal;
  std::unique_ptr<CVindaraApp> app;
};

TEST_F(MainViewService, SearchShowsItsRowsAndTotal) {
  view().searchBox().setText("lamp");
  view().capturesBox().setCurrentSelection(1);  // "All" of my own captures
  view().OnTimeframeSelected();
  ASSERT_EQ(view().tabs().tabCount(), 1);
  ASSERT_TRUE(
      ui_test::pumpUntil([&] { return view().statusBar().partText(0) == "Total number of results: 3"; }));
  ASSERT_TRUE(ui_test::pumpUntil([&] { return !view().progressBar().isVisible(); }));
  const VdraQuery& query = *view().tabs().currentQuery();
  EXPECT_EQ(query.totalRows, 3);
  EXPECT_GE(query.rowCount, 1);
  EXPECT_EQ(query.state, 0);
  EXPECT_EQ(view().resultList().query(), &query);
}

TEST_F(MainViewService, SearchHistoryOutlivesALogout) {
  view().searchBox().setText("shade");
  view().OnSearchButton();
  EXPECT_EQ(view().searchBox().history(), (std::vector<std::string>{"shade"}));

  app->OnLoginLogout();
  EXPECT_EQ(app->activeView(), &app->loginView());
  EXPECT_TRUE(view().searchBox().history().empty());
  EXPECT_EQ(view().tabs().tabCount(), 0);

  app->OnLoginLogout();
  login();
  ASSERT_EQ(app->activeView(), &app->mainView());
  EXPECT_EQ(view().searchBox().history(), (std::vector<std::string>{"shade"}));
  EXPECT_EQ(view().tabControl().itemCount(), 1);  // the blank tab
}

}  // namespace
