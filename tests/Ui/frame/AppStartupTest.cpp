// The main program's start-up, login views and menus, against a running vindara-service behind
// the recording relay, on the offscreen platform.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/support/LiveService.h"
#include "../../engine/support/TestSession.h"
#include "ScriptedModalHost.h"
#include "../UiHome.h"
#include "../UiRecording.h"
#include "../UiTestSupport.h"
#include "Ui/frame/CMainFrame.h"
#include "Ui/controls/CVdraCheckBox.h"
#include "Ui/frame/CVdraLoginView.h"
#include "Ui/frame/detail/CVdraRegisterView.h"
#include "Ui/frame/CVindaraApp.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/mainview/CVindarauiView.h"
#include "Ui/account/VdraAccountDialogs.h"
#include "engine/core/VdraEngineGlobals.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "Util/ARACrypt.h"
#include "Util/ConfigFile.h"
#include "engine/core/VdraTask.h"
#include "engine/core/VdraSession.h"
#include "platform/core/LockFile.h"
#include "platform/core/Settings.h"
#include "platform/ui/Edit.h"

namespace {

using engine_test::LiveService;
using testing_support::readFile;
using testing_support::writeFile;

const char kInvalidLogin[] =
    "Invalid Username and/or password, please check them and try again or Signup if you have not already "
    "done so";

std::string stored(const std::string& password) {
  return util::encipherForStorage(platform::setting(platform::Setting::LoginPassPhrase).c_str(), password);
}

class AppStartup : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    live_ = std::make_unique<LiveService>();
    user_ = live_->newUser("starter");
  }
  static void TearDownTestSuite() { live_.reset(); }

  void SetUp() override {
    engine_test::setSession("");
    writeFile(home.install("detector_keywords.ini"), "[detector_port]\nport=0\n[keys]\nmatch=0\nnumber=0\n");
  }
  void TearDown() override {
    app.reset();
    engine_test::setSession("");
  }

  // Starts the program with these settings files (none when not given).
  void start(std::optional<std::string> startup, std::optional<std::string> gen) {
    if (startup) writeFile(home.install("data/startup_config.ini"), *startup);
    if (gen) writeFile(home.install("data/gen_config.ini"), *gen);
    before = live_->relay().operations().size();
    app = std::make_unique<CVindaraApp>([] {});
    ASSERT_TRUE(app->InitInstance(0));
  }
  std::vector<std::string> calls() const { return live_->relay().operations(before); }
  long count(const std::string& operation) const {
    const auto ops = calls();
    return std::count(ops.begin(), ops.end(), operation);
  }
  // Waits until the Search task has asked for the groups `n` times.
  bool groupsAsked(long n) {
    return ui_test::pumpUntil([&] { return count("getgroups") >= n; });
  }
  std::string gen(const std::string& key) {
    util::ConfigFile file(home.install("data/gen_config.ini").string());
    return file.getOr("", key, "<absent>").toString();
  }
  platform::ui::Size frameSize() { return app->frame().clientRect().size(); }
  std::vector<std::string> notices() {
    std::vector<std::string> texts;
    for (const auto& m : modal.messages) texts.push_back(m.text);
    return texts;
  }

  static inline std::unique_ptr<LiveService> live_;
  static inline LiveService::User user_;
  ui_test::UiHome home;
  testing_support::ScriptedModalHost modal;
  std::unique_ptr<CVindaraApp> app;
  std::size_t before = 0;
};

TEST_F(AppStartup, FirstScreenFollowsTheFirstStartFlagAndTheAutomaticLogin) {
  enum Screen { Login, Main, Register };
  struct Case {
    const char* name;
    std::optional<std::string> startup;
    std::string autoLogin;
    std::string password;  // stored enciphered unless empty
    Screen screen;
    platform::ui::Size size;
    long logins;
    long sessions;  // session starts, each asks for the groups
    std::string loggedStatus;
    std::vector<std::string> notices;
  };
  const std::string good = user_.password;
  const Case cases[] = {
      {"no file, good", std::nullopt, "TRUE", good, Main, {812, 658}, 1, 2, "True", {}},
      {"0, good", "firsttime=0\n", "TRUE", good, Main, {812, 658}, 1, 2, "True", {}},
      {"1, good", "firsttime=1\n", "TRUE", good, Main, {812, 658}, 1, 1, "True", {}},
      {"1, wrong", "firsttime=1\n", "TRUE", "wrong", Login, {330, 240}, 3, 0, "<absent>", {kInvalidLogin}},
      {"1, empty", "firsttime=1\n", "TRUE", "", Login, {330, 240}, 0, 0, "<absent>", {}},
      {"1, lower case", "firsttime=1\n", "true", good, Login, {330, 240}, 0, 0, "<absent>", {}},
      {"no file, wrong",
       std::nullopt,
       "TRUE",
       "wrong",
       Register,
       {520, 420},
       3,
       1,
       "<absent>",
       {kInvalidLogin}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui_test::UiHome caseHome;
    writeFile(caseHome.install("detector_keywords.ini"),
              "[detector_port]\nport=0\n[keys]\nmatch=0\nnumber=0\n");
    modal.messages.clear();
    engine_test::setSession("");
    if (c.startup) writeFile(caseHome.install("data/startup_config.ini"), *c.startup);
    writeFile(caseHome.install("data/gen_config.ini"),
              "AutoLastLogin=" + c.autoLogin + "\r\nLastLogin=" + user_.name +
                  "\r\nLastLoginP=" + (c.password.empty() ? "" : stored(c.password)) + "\r\n");
    before = live_->relay().operations().size();
    app = std::make_unique<CVindaraApp>([] {});
    ASSERT_TRUE(app->InitInstance(0));
    CVdraFormView* const screens[] = {&app->loginView(), &app->mainView(), &app->registerView()};
    EXPECT_EQ(app->activeView(), screens[c.screen]);
    // The status bar names the user whom the automatic log-in brought in.
    EXPECT_EQ(app->mainView().statusBar().leftText(), c.screen == Main ? user_.name : "");
    EXPECT_EQ(frameSize(), c.size);
    EXPECT_TRUE(app->frame().isVisible());
    ASSERT_TRUE(groupsAsked(c.sessions));
    EXPECT_EQ(count("custlogin"), c.logins);
    if (c.loggedStatus == "True") {
      const auto ops = calls();
      // The session that the login starts asks for the groups after it.
      EXPECT_EQ(std::find(ops.begin(), ops.end(), "custlogin") <
                    std::find(ops.rbegin(), ops.rend(), "getgroups").base(),
                true);
    }
    util::ConfigFile genFile(caseHome.install("data/gen_config.ini").string());
    EXPECT_EQ(genFile.getOr("", "LoggedStatus", "<absent>").toString(), c.loggedStatus);
    EXPECT_EQ(notices(), c.notices);
    app.reset();
  }
}

TEST_F(AppStartup, SecondInstanceEndsAtOnceWithoutTheEngine) {
  CVindaraApp second([] {});
  EXPECT_FALSE(second.InitInstance(platform::LockFile::kAlreadyExists));
  EXPECT_EQ(Vdra::VdraTask::find("Search"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(home.install("data/gen_config.ini")));
}

TEST_F(AppStartup, FirstStartWritesTheSettingsFiles) {
  start(std::nullopt, std::nullopt);
  EXPECT_EQ(app->activeView(), &app->registerView());
  EXPECT_EQ(readFile(home.install("data/gen_config.ini")),
            "/AutoLastLogin=\r\n/LastLogin=\r\n/LastLoginP=\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(home.install("data/gen_config.ini").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(readFile(home.install("data/popup_config.ini")),
            "/CONTENT_STORE_default=Yes\r\n/CONTENT_STORE_show=Yes\r\n/IAM_HERE_default=Yes\r\n/"
            "IAM_HERE_show=Yes\r\n"
            "/TEMPLATE_FOUND_default=Yes\r\n/TEMPLATE_FOUND_show=No\r\n/TEMPLATE_GENERATION_default=No\r\n"
            "/TEMPLATE_GENERATION_show=Yes\r\n/TEMPLATE_SEARCH_default=Yes\r\n/TEMPLATE_SEARCH_show=No\r\n"
            "/TEMPLATE_STORE_default=Yes\r\n/TEMPLATE_STORE_show=No\r\n");
  // The menu bar lies inside the client area; the active view fills the rest.
  const int menuHeight = app->frame().menuBar()->height();
  EXPECT_GT(menuHeight, 0);
  EXPECT_EQ(app->activeView()->geometry(), (platform::ui::Rect{0, menuHeight, 520, 420}));
  EXPECT_EQ(app->frame().text(), "vindara");
  EXPECT_EQ(app->frame().iconPath(), CMainFrame::iconResource(165));
  EXPECT_EQ(app->frame().minimumSize(), (platform::ui::Size{330, 240}));
}

// Types into the login view and presses "Login".
void login(CVindaraApp& app, const std::string& user, const std::string& password, bool autoLogin) {
  CVdraLoginView& view = app.loginView();
  static_cast<platform::ui::Edit*>(testing_support::findControl(view, CVdraLoginView::kUserName))
      ->setText(user);
  static_cast<platform::ui::Edit*>(testing_support::findControl(view, CVdraLoginView::kPassword))
      ->setText(password);
  static_cast<CVdraCheckBox*>(testing_support::findControl(view, CVdraLoginView::kAutoLogin))
      ->SetCheck(autoLogin ? 1 : 0);
  view.OnLogin();
}

TEST_F(AppStartup, LoginKeepsThePasswordOnlyWhenAutoLoginIsTicked) {
  start("firsttime=1\n", std::nullopt);
  login(*app, user_.name, "wrong", true);
  EXPECT_EQ(app->activeView(), &app->loginView());
  EXPECT_EQ(gen("LoggedStatus"), "False");
  EXPECT_EQ(gen("LastLoginP"), "");

  login(*app, user_.name, user_.password, false);
  EXPECT_EQ(app->activeView(), &app->mainView());
  EXPECT_EQ(app->mainView().statusBar().leftText(), user_.name);
  EXPECT_TRUE(app->mainView().statusBar().widget()->accessibleName().startsWith(
      QString::fromStdString(user_.name + "\n")));
  EXPECT_EQ(frameSize(), (platform::ui::Size{812, 658}));
  EXPECT_EQ(app->frame().iconPath(), CMainFrame::iconResource(132));
  EXPECT_EQ(app->frame().minimumSize(), (platform::ui::Size{812, 658}));
  EXPECT_EQ(gen("AutoLastLogin"), "FALSE");
  EXPECT_EQ(gen("LastLoginP"), "");
  EXPECT_EQ(gen("LastLogin"), user_.name);
  EXPECT_EQ(gen("LoggedStatus"), "True");

  // Menus: Logout only while logged in; the items nobody handles stay disabled.
  auto* menu = app->frame().menuBar();
  EXPECT_EQ(menu->captions(), (std::vector<std::string>{"&File", "&Tools", "&Help"}));
  menu->refresh();
  EXPECT_TRUE(menu->itemState(CMainFrame::kLogout)->enabled);
  EXPECT_FALSE(menu->itemState(CMainFrame::kFavorites)->enabled);
  EXPECT_FALSE(menu->itemState(CMainFrame::kFaq)->enabled);
  platform::ui::CommandState tray{"Login/Logout"};
  app->OnUpdateLoginLogout(tray);
  EXPECT_EQ(tray.text, "Logout");

  // Logging out by the menu hides the window on the login view; the second use shows it again
  // without an automatic login.
  const long logins = count("custlogin");
  EXPECT_TRUE(menu->choose(CMainFrame::kLogout));
  EXPECT_FALSE(Vdra::isLoggedIn());
  EXPECT_FALSE(app->frame().isVisible());
  EXPECT_EQ(app->activeView(), &app->loginView());
  EXPECT_EQ(app->mainView().statusBar().leftText(), "");
  EXPECT_EQ(frameSize(), (platform::ui::Size{330, 240}));
  EXPECT_EQ(gen("LoggedStatus"), "False");
  EXPECT_TRUE(app->loggedOutByUser());
  menu->refresh();
  EXPECT_FALSE(menu->itemState(CMainFrame::kLogout)->enabled);
  EXPECT_FALSE(menu->choose(CMainFrame::kLogout));
  app->OnLoginLogout();
  EXPECT_TRUE(app->frame().isVisible());
  EXPECT_EQ(count("custlogin"), logins);

  login(*app, user_.name, user_.password, true);
  EXPECT_EQ(gen("AutoLastLogin"), "TRUE");
  EXPECT_EQ(gen("LastLoginP").rfind("hex:", 0), 0u);
  EXPECT_EQ(
      util::decipherStored(platform::setting(platform::Setting::LoginPassPhrase).c_str(), gen("LastLoginP")),
      user_.password);
}

TEST_F(AppStartup, UntickingAutoLoginForgetsThePassword) {
  start("firsttime=1\n", "AutoLastLogin=FALSE\r\nLastLogin=x\r\nLastLoginP=\r\n");
  auto* box =
      static_cast<CVdraCheckBox*>(testing_support::findControl(app->loginView(), CVdraLoginView::kAutoLogin));
  box->SetCheck(1);
  app->loginView().OnAutoLogin();
  EXPECT_EQ(gen("AutoLastLogin"), "FALSE");  // a tick alone writes nothing
  writeFile(home.install("data/gen_config.ini"),
            "AutoLastLogin=TRUE\r\nLastLogin=x\r\nLastLoginP=" + stored("pw") + "\r\n");
  box->SetCheck(0);
  app->loginView().OnAutoLogin();
  EXPECT_EQ(gen("AutoLastLogin"), "FALSE");
  EXPECT_EQ(gen("LastLoginP"), "");
}

// Whatever a person does to "Auto Login", and whatever the view hears of it, the box shows what
// gen_config.ini holds: ticked exactly while the automatic login and its password are kept.
TEST_F(AppStartup, AutoLoginAgreesWithTheStoredLogin) {
  using testing_support::Gesture;
  // Logged in automatically, then out by the menu: the login view shows the box ticked.
  start("firsttime=1\n", "AutoLastLogin=TRUE\r\nLastLogin=" + user_.name +
                             "\r\nLastLoginP=" + stored(user_.password) + "\r\n");
  ASSERT_EQ(app->activeView(), &app->mainView());
  ASSERT_TRUE(app->frame().menuBar()->choose(CMainFrame::kLogout));
  app->OnLoginLogout();
  ASSERT_EQ(app->activeView(), &app->loginView());
  auto& box = testing_support::control<CVdraCheckBox>(app->loginView(), CVdraLoginView::kAutoLogin);
  ASSERT_EQ(box.GetCheck(), 1);

  const struct {
    std::optional<Gesture> gesture;  // none: the view hears a click, the box stays as it is
    bool ticked;                     // afterwards
  } steps[] = {
      {Gesture::DoubleClick, true},
      {Gesture::Click, false},
      {Gesture::DoubleClick, false},
      {Gesture::Click, true},  // ticking again right after the untick keeps what it removed
      {Gesture::Space, false},
      {Gesture::Space, true},
      {Gesture::SpaceTwiceAtOnce, true},
      {Gesture::PressDraggedOff, true},
      {Gesture::HeldSpace, false},
      {Gesture::PressDraggedOff, false},
      {std::nullopt, false},  // seen unticked twice
      {Gesture::Click, true},
      {std::nullopt, true},
      {Gesture::HeldSpaceMissed, false},
      {Gesture::Click, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << (step.gesture ? testing_support::nameOf(*step.gesture) : "heard")
                                    << " to " << step.ticked);
    if (step.gesture) {
      testing_support::perform(app->frame(), box, *step.gesture);
    } else {
      app->loginView().dispatchCommand(CVdraLoginView::kAutoLogin, platform::ui::notify::kClicked, &box);
    }
    EXPECT_EQ(box.GetCheck(), step.ticked ? 1 : 0);
    EXPECT_EQ(gen("AutoLastLogin"), step.ticked ? "TRUE" : "FALSE");
    EXPECT_EQ(util::decipherStored(platform::setting(platform::Setting::LoginPassPhrase).c_str(),
                                   gen("LastLoginP")),
              step.ticked ? user_.password : "");
  }
  // The next start logs in by itself again.
  app.reset();
  start(std::nullopt, std::nullopt);
  EXPECT_EQ(app->activeView(), &app->mainView());
}

TEST_F(AppStartup, LoginButtonNeedsNameAndPassword) {
  start("firsttime=1\n", std::nullopt);
  CVdraLoginView& view = app->loginView();
  auto* name =
      static_cast<platform::ui::Edit*>(testing_support::findControl(view, CVdraLoginView::kUserName));
  auto* password =
      static_cast<platform::ui::Edit*>(testing_support::findControl(view, CVdraLoginView::kPassword));
  auto* button = testing_support::findControl(view, platform::ui::result::kOk);
  const struct {
    const char* name;
    const char* password;
    bool enabled;
  } cases[] = {{"", "", false}, {"amy", "", false}, {"", "pw", false}, {"amy", "pw", true}};
  for (const auto& c : cases) {
    name->setText(c.name);
    password->setText(c.password);
    view.OnFieldChange();
    EXPECT_EQ(button->isEnabled(), c.enabled) << c.name << "/" << c.password;
  }
  name->setText("");
  // The links tell the view of their clicks.
  for (int link : {CVdraLoginView::kForgot, CVdraLoginView::kChangePassword}) {
    QWidget* label = testing_support::findControl(view, link)->widget();
    testing_support::sendMouse(label, QEvent::MouseButtonPress, {3, 3});
    testing_support::sendMouse(label, QEvent::MouseButtonRelease, {3, 3});
  }
  EXPECT_EQ(notices(), (std::vector<std::string>{"Please enter username", "Please enter username"}));
  EXPECT_EQ(modal.dialogsRun, 0);
}

TEST_F(AppStartup, RegistrationChecksInOrderThenRegisters) {
  start(std::nullopt, std::nullopt);
  CVdraRegisterView& view = app->registerView();
  using F = CVdraRegisterView::Field;
  struct Case {
    std::string password, confirm, user, email, zip;
    std::string message;
    std::vector<F> emptied;
  };
  const Case cases[] = {
      {"a", "b", "", "x", "", "Password not confirmed. Reenter password.", {F::kPassword, F::kConfirm}},
      {"a", "a", "", "x@y.z", "", "user is a required field.", {}},
      {"a", "a", "u", "x.y", "1", "Please enter valid a email address.", {F::kEmail}},
      {"a", "a", "u", "x@y", "1", "Please enter valid a email address.", {F::kEmail}},
      {"a", "a", "u", ".x@y", "", "zip is a required field.", {}},
  };
  for (const auto& c : cases) {
    modal.messages.clear();
    view.field(F::kFirstName).setText("First");
    view.field(F::kPassword).setText(c.password);
    view.field(F::kConfirm).setText(c.confirm);
    view.field(F::kUser).setText(c.user);
    view.field(F::kEmail).setText(c.email);
    view.field(F::kZip).setText(c.zip);
    view.OnRegister();
    EXPECT_EQ(notices(), std::vector<std::string>{c.message});
    for (F f : {F::kFirstName, F::kPassword, F::kConfirm, F::kUser, F::kEmail, F::kZip}) {
      const bool emptied = std::find(c.emptied.begin(), c.emptied.end(), f) != c.emptied.end();
      EXPECT_EQ(view.field(f).text().empty(),
                emptied || (f == F::kUser && c.user.empty()) || (f == F::kZip && c.zip.empty()))
          << c.message << " field " << f;
    }
  }
  EXPECT_EQ(count("custregister"), 0);

  modal.messages.clear();
  view.field(F::kPassword).setText("pw");
  view.field(F::kConfirm).setText("pw");
  view.field(F::kUser).setText("newcomer");
  view.field(F::kEmail).setText("new@example.test");
  view.field(F::kZip).setText("123");
  view.OnRegister();
  EXPECT_EQ(notices(), std::vector<std::string>{
                           "Registration successful. Please login using your username and password."});
  EXPECT_EQ(app->activeView(), &app->loginView());
  EXPECT_EQ(frameSize(), (platform::ui::Size{330, 240}));
  EXPECT_EQ(readFile(home.install("data/startup_config.ini")), "/firsttime=1\r\n");
}

TEST_F(AppStartup, PasswordDialogsCloseOnlyWhenTheServiceAgrees) {
  using platform::ui::Edit;
  using platform::ui::result::kOk;
  start("firsttime=1\n", std::nullopt);
  const LiveService::User changer = live_->newUser("changer");
  Vdra::setLastLoginName(changer.name);
  modal.dialogScript = [&](platform::ui::Dialog& d) {
    auto edit = [&](int id) { return static_cast<Edit*>(testing_support::findControl(d, id)); };
    auto* ok = static_cast<platform::ui::Button*>(testing_support::findControl(d, kOk));
    const struct {
      std::string old, fresh, confirm;
      bool closes;
    } steps[] = {{changer.password, "new1", "new2", false},
                 {"wrong", "new1", "new1", false},
                 {changer.password, "new1", "new1", true}};
    for (const auto& step : steps) {
      edit(VdraResetPwd::kOldPassword)->setText(step.old);
      edit(VdraResetPwd::kNewPassword)->setText(step.fresh);
      edit(VdraResetPwd::kConfirm)->setText(step.confirm);
      ok->click();
      EXPECT_EQ(d.ended(), step.closes) << step.old << "/" << step.confirm;
    }
    EXPECT_TRUE(edit(VdraResetPwd::kNewPassword)->text() == "new1");
    return platform::ui::result::kCancel;
  };
  VdraResetPwd reset(&app->frame());
  EXPECT_EQ(reset.doModal(), kOk);
  EXPECT_EQ(notices(),
            (std::vector<std::string>{
                "Password not confirmed. Reenter password.",
                "Invalid Username or Old Password; please check them and try again or Signup if you have "
                "not already done so.",
                "Password reset successful."}));
  EXPECT_EQ(count("resetpass"), 2);

  modal.messages.clear();
  modal.dialogScript = [&](platform::ui::Dialog& d) {
    auto* email = static_cast<Edit*>(testing_support::findControl(d, VdraChangePwdEmail::kEmail));
    auto* ok = static_cast<platform::ui::Button*>(testing_support::findControl(d, kOk));
    for (const char* bad : {"", "no-at.example", "no-dot@example"}) {
      email->setText(bad);
      ok->click();
      EXPECT_FALSE(d.ended()) << bad;
    }
    email->setText(changer.name + "@example.test");
    ok->click();
    EXPECT_TRUE(d.ended());
    return platform::ui::result::kCancel;
  };
  VdraChangePwdEmail reminder(&app->frame());
  EXPECT_EQ(reminder.doModal(), kOk);
  const std::string unknown =
      "The email address that you entered has not been registered with vindara. Please check the email "
      "address and "
      "try again.";
  EXPECT_EQ(notices(),
            (std::vector<std::string>{unknown, unknown, unknown,
                                      "Your new username and password has been sent to your email."}));
  EXPECT_EQ(count("forget"), 1);
}

// Enter in the login view, with the fields typed and the focus put where a person puts it: the
// focused push button, else "Login" while it is enabled.
TEST_F(AppStartup, EnterInTheLoginViewPressesTheFocusedButtonElseLogin) {
  using testing_support::control;
  enum Focus { kName, kPassword, kAutoLogin, kCancel, kSignUp };
  enum Screen { kLogin, kMain, kRegister };
  struct Case {
    const char* name;
    bool password;  // typed or not
    Focus focus;
    Screen screen;
    bool shown;
    long logins;
  };
  const Case cases[] = {
      {"in the password field: Login", true, kPassword, kMain, true, 1},
      {"on the check box: Login", true, kAutoLogin, kMain, true, 1},
      {"without a password Login is off: nothing", false, kName, kLogin, true, 0},
      {"on Cancel: into the tray", true, kCancel, kLogin, false, 0},
      {"on SignUp: the registration", true, kSignUp, kRegister, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_test::setSession("");
    start("firsttime=1\n", "AutoLastLogin=FALSE\r\nLastLogin=\r\nLastLoginP=\r\n");
    CVdraLoginView& view = app->loginView();
    CMainFrame& frame = app->frame();
    ASSERT_EQ(app->activeView(), &view);
    testing_support::typeInto(frame, control<platform::ui::Edit>(view, CVdraLoginView::kUserName),
                              user_.name);
    if (c.password) {
      testing_support::typeInto(frame, control<platform::ui::Edit>(view, CVdraLoginView::kPassword),
                                user_.password);
    }
    const int ids[] = {CVdraLoginView::kUserName, CVdraLoginView::kPassword, CVdraLoginView::kAutoLogin,
                       platform::ui::result::kCancel, CVdraLoginView::kSignUp};
    testing_support::pressOn(frame, control<platform::ui::Window>(view, ids[c.focus]));
    CVdraFormView* const screens[] = {&app->loginView(), &app->mainView(), &app->registerView()};
    EXPECT_EQ(app->activeView(), screens[c.screen]);
    EXPECT_EQ(frame.isVisible(), c.shown);
    EXPECT_EQ(count("custlogin"), c.logins);
    app.reset();
  }
}

// The registration view: Enter in a field registers (here refused: no user name), on Cancel it
// goes back to the login view.
TEST_F(AppStartup, EnterInTheRegistrationViewRegistersUnlessCancelHasTheFocus) {
  using F = CVdraRegisterView::Field;
  start(std::nullopt, std::nullopt);
  CVdraRegisterView& view = app->registerView();
  testing_support::typeInto(app->frame(), view.field(F::kZip), "123");
  testing_support::pressOn(app->frame(), view.field(F::kZip));
  EXPECT_EQ(notices(), std::vector<std::string>{"user is a required field."});
  EXPECT_EQ(app->activeView(), &view);

  testing_support::pressOn(
      app->frame(), testing_support::control<platform::ui::Window>(view, platform::ui::result::kCancel));
  EXPECT_EQ(app->activeView(), &app->loginView());
  EXPECT_EQ(notices().size(), 1u);
  EXPECT_EQ(count("custregister"), 0);
}

// Escape in the views that share the frame presses their "Cancel", wherever the focus is: the
// login view's hides the frame, the registration view's goes back to the login view. The main
// view has no "Cancel": Escape there leaves everything as it is.
TEST_F(AppStartup, EscapeInTheViewsPressesTheirCancel) {
  using platform::ui::Window;
  using testing_support::control;
  enum Screen { kLogin, kMain, kRegister };
  struct Case {
    const char* name;
    Screen from;
    int focus;  // the focused control's id in that view
    Screen to;
    bool shown;
  };
  const Case cases[] = {
      {"login view, user name field: into the tray", kLogin, CVdraLoginView::kUserName, kLogin, false},
      {"login view, SignUp button: into the tray", kLogin, CVdraLoginView::kSignUp, kLogin, false},
      {"registration view, zip field: the login view", kRegister,
       CVdraRegisterView::kFieldIds[CVdraRegisterView::Field::kZip], kLogin, true},
      {"registration view, Register button: the login view", kRegister, platform::ui::result::kOk, kLogin,
       true},
      {"main view, search box: nothing", kMain, CVindarauiView::kSearchBox, kMain, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_test::setSession("");
    const std::string password = c.from == kMain ? stored(user_.password) : "";
    start(c.from == kRegister ? "firsttime=0\n" : "firsttime=1\n",
          "AutoLastLogin=TRUE\r\nLastLogin=" + user_.name + "\r\nLastLoginP=" + password + "\r\n");
    CVdraFormView* const screens[] = {&app->loginView(), &app->mainView(), &app->registerView()};
    ASSERT_EQ(app->activeView(), screens[c.from]);
    CMainFrame& frame = app->frame();
    testing_support::pressOn(frame, control<Window>(*screens[c.from], c.focus), Qt::Key_Escape);
    EXPECT_EQ(app->activeView(), screens[c.to]);
    EXPECT_EQ(frame.isVisible(), c.shown);
    if (c.to == kLogin && c.shown) {
      EXPECT_EQ(frameSize(), (platform::ui::Size{330, 240}));
    }
    EXPECT_EQ(count("custregister"), 0);
    app.reset();
  }
}

// A log-out from a maximised main window brings the login view back from the tray at its own size,
// not maximised; the next log-in shows the main view at its size with its size grip.
TEST_F(AppStartup, LogoutFromAMaximisedFrameShowsTheLoginViewAtItsSize) {
  start("firsttime=1\n", "AutoLastLogin=TRUE\r\nLastLogin=" + user_.name +
                             "\r\nLastLoginP=" + stored(user_.password) + "\r\n");
  CMainFrame& frame = app->frame();
  ASSERT_EQ(app->activeView(), &app->mainView());
  frame.showMaximized();
  ui_test::pumpUntil([&] { return app->mainView().maximized(); });
  ASSERT_TRUE(app->mainView().maximized());

  app->OnLoginLogout();  // out, into the tray
  EXPECT_FALSE(frame.isVisible());
  app->OnLoginLogout();  // shown again, without logging in
  platform::ui::Application::processEvents();
  EXPECT_EQ(app->activeView(), &app->loginView());
  EXPECT_EQ(frame.windowState(), platform::ui::WindowState::Normal);
  EXPECT_EQ(frameSize(), (platform::ui::Size{330, 240}));

  login(*app, user_.name, user_.password, true);
  EXPECT_EQ(app->activeView(), &app->mainView());
  EXPECT_EQ(frameSize(), (platform::ui::Size{812, 658}));
  EXPECT_FALSE(app->mainView().maximized()) << "the main view hides its size grip";
}

// The two password dialogs the login view's links open: Enter in an edit presses OK (here
// refused before any service call), on Cancel it cancels.
TEST_F(AppStartup, EnterInThePasswordDialogsPressesOkUnlessCancelHasTheFocus) {
  using platform::ui::Edit;
  using testing_support::control;
  using testing_support::typeInto;
  start("firsttime=1\n", "AutoLastLogin=FALSE\r\nLastLogin=amy\r\nLastLoginP=\r\n");
  CVdraLoginView& view = app->loginView();
  std::vector<int> ended;
  modal.dialogScript = [&](platform::ui::Dialog& d) {
    if (dynamic_cast<VdraResetPwd*>(&d) != nullptr) {
      typeInto(d, control<Edit>(d, VdraResetPwd::kOldPassword), "old");
      typeInto(d, control<Edit>(d, VdraResetPwd::kNewPassword), "new1");
      typeInto(d, control<Edit>(d, VdraResetPwd::kConfirm), "new2");
      testing_support::pressOn(d, control<Edit>(d, VdraResetPwd::kConfirm));
      EXPECT_EQ(control<Edit>(d, VdraResetPwd::kNewPassword).text(), "");  // OK emptied both
    } else {
      typeInto(d, control<Edit>(d, VdraChangePwdEmail::kEmail), "amy");
      testing_support::pressOn(d, control<Edit>(d, VdraChangePwdEmail::kEmail));
    }
    EXPECT_FALSE(d.ended());
    testing_support::pressOn(d, control<platform::ui::Window>(d, platform::ui::result::kCancel));
    ended.push_back(d.ended() ? d.resultCode() : 0);
    return -1;
  };
  for (int link : {CVdraLoginView::kChangePassword, CVdraLoginView::kForgot}) {
    testing_support::showAndFocus(app->frame(), app->frame().widget());
    testing_support::clickAsWindowSystem(control<platform::ui::Window>(view, link).widget());
  }
  EXPECT_EQ(ended, (std::vector<int>{platform::ui::result::kCancel, platform::ui::result::kCancel}));
  EXPECT_EQ(notices(),
            (std::vector<std::string>{"Password not confirmed. Reenter password.",
                                      "The email address that you entered has not been registered with "
                                      "vindara. Please check the email address and try again."}));
  EXPECT_EQ(count("resetpass"), 0);
  EXPECT_EQ(count("forget"), 0);
}

}  // namespace
