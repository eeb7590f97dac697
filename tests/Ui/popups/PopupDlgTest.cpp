// The popup window on the offscreen platform: it slides in at the work area's edge, answers the
// waiting question when untouched, by its buttons or when it goes, and stays hidden when its
// event is not to be shown. Timers are fired by number against a virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QImage>
#include <QWidget>

#include "Ui/frame/CMainFrame.h"
#include "Ui/popups/VdraIamHerePopup.h"
#include "Ui/popups/detail/VdraPopupDlg.h"
#include "Ui/popups/VdraPopupSettings.h"
#include "Ui/popups/VdraPublishContentDialog.h"
#include "../UiHome.h"
#include "platform/ui/ModalHost.h"

namespace {

using Vdra::VdraContextMsg;
using Vdra::VdraPopupSlide;

// A popup on a 1920 x 1080 screen with the taskbar at the bottom, on a virtual clock, whose
// timers the test fires as the window layer would. The bare base takes the size it is given;
// the program's popups have their dialog's.
template <class Popup>
class Driven : public Popup {
 public:
  template <class... DialogSize>
  explicit Driven(DialogSize... size)
      : Popup(
            nullptr, size...,
            [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now)); },
            [] {
              return Vdra::PopupDesktop{1920, 1080, {0, 0, 1920, 1040}};
            }) {}
  using Popup::hasTimer;
  using Popup::onTimer;
  using Popup::slide;

  // Runs the clock up to `until` ms; true once the popup has closed.
  bool runUntil(long until) {
    while (now < until) {
      ++now;
      if (slide().timerStarts() != starts_) {
        starts_ = slide().timerStarts();
        due_ = now - 1 + std::max(10u, slide().timerInterval());
      }
      const unsigned id = slide().timer();
      if (id == VdraPopupSlide::NO_TIMER) return true;
      EXPECT_TRUE(hasTimer(id));
      if (now >= due_) {
        onTimer(id);
        if (slide().timerStarts() == starts_) due_ = now + std::max(10u, slide().timerInterval());
      }
    }
    return slide().timer() == VdraPopupSlide::NO_TIMER;
  }

  long now = 0;

 private:
  unsigned starts_ = 0;
  long due_ = 0;
};

struct TestPopup : Driven<Vdra::PopupDlg> {
  TestPopup() : Driven(platform::ui::Size{200, 100}) {}
};
using QuestionPopup = Driven<Vdra::VdraQuestionPopup>;
using PublishPopup = Driven<Vdra::VdraPublishContentDialog>;
using IamHerePopup = Driven<Vdra::VdraIamHerePopup>;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class PopupDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(home.install("data"));
    LoadPopupSettings();
    context->setUrl("http://shop.example/item");
    context->state = Vdra::ASK_MANUAL_CAPTURE;
    platform::MutexLock lock(context->answerMutex);
    context->answer = -1;
  }
  void TearDown() override { EXPECT_EQ(context->release(), 0); }

  VdraContextMsg* handOver() {
    context->addRef();
    return context;
  }
  std::int32_t answer() {
    platform::MutexLock lock(context->answerMutex);
    return context->answer;
  }

  ui_test::UiHome home;
  VdraContextMsg* context = new VdraContextMsg;
};

TEST_F(PopupDlgTest, UntouchedPopupSlidesUpAtTheBottomRightAndAnswersTheDefault) {
  TestPopup popup;
  popup.Show("TEMPLATE_GENERATION", handOver(), 250, 4000, 250);
  ASSERT_TRUE(popup.isVisible());
  EXPECT_TRUE(popup.hasTimer(VdraPopupSlide::TIMER_SLIDE_IN));

  ASSERT_FALSE(popup.runUntil(300));
  EXPECT_EQ(popup.geometry().left, 1720);
  EXPECT_EQ(popup.geometry().top, 940);
  EXPECT_EQ(popup.geometry().size(), (platform::ui::Size{200, 100}));
  EXPECT_EQ(answer(), -1);

  const QImage face = popup.widget()->grab().toImage();
  EXPECT_EQ(face.pixelColor(0, 0), QColor(0, 255, 0));
  EXPECT_EQ(face.pixelColor(199, 99), QColor(0, 255, 0));
  EXPECT_NE(face.pixelColor(100, 50), QColor(0, 255, 0));

  ASSERT_TRUE(popup.runUntil(4510));
  EXPECT_EQ(answer(), 1);  // TEMPLATE_GENERATION's default "No"
  EXPECT_FALSE(popup.isVisible());
  for (unsigned id : {1u, 2u, 3u}) EXPECT_FALSE(popup.hasTimer(id));
}

TEST_F(PopupDlgTest, ButtonsAnswerAtOnce) {
  struct Case {
    int button;
    std::int32_t answer;
  };
  for (const Case& c : {Case{platform::ui::result::kOk, 0}, Case{platform::ui::result::kCancel, 1}}) {
    SCOPED_TRACE(c.button);
    {
      platform::MutexLock lock(context->answerMutex);
      context->answer = -1;
    }
    TestPopup popup;
    popup.Show("TEMPLATE_GENERATION", handOver(), 250, 4000, 250);
    ASSERT_FALSE(popup.runUntil(1000));
    popup.dispatchCommand(c.button, platform::ui::notify::kClicked, nullptr);
    EXPECT_EQ(answer(), c.answer);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.slide().timer(), VdraPopupSlide::NO_TIMER);
  }
}

TEST_F(PopupDlgTest, APopupThatGoesAnswersItsQuestionNo) {
  {
    TestPopup popup;
    popup.Show("CONTENT_STORE", handOver(), 250, 4000, 250);  // default "Yes", but nobody saw it
    ASSERT_FALSE(popup.runUntil(100));
    EXPECT_EQ(answer(), -1);
  }
  EXPECT_EQ(answer(), 1);
}

TEST_F(PopupDlgTest, IamHereShowsItsNoticeAndGoesByItself) {
  IamHerePopup popup{CMainFrame::iconResource(128)};
  popup.Show("IAM_HERE", nullptr, 250, 4000, 250);
  ASSERT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.shownText(), "vindara will continue\nrunning here.");
  // In and out take a step more than 250 ms each when the dialog's height is odd.
  ASSERT_TRUE(popup.runUntil(4600));
  EXPECT_FALSE(popup.isVisible());
}

TEST_F(PopupDlgTest, IamHereWithShowNoNeverAppears) {
  popupSettings().set("/IAM_HERE_show", "No");
  IamHerePopup popup{CMainFrame::iconResource(128)};
  popup.Show("IAM_HERE", nullptr, 250, 4000, 250);
  EXPECT_FALSE(popup.isCreated() && popup.isVisible());
  EXPECT_EQ(popup.slide().timer(), VdraPopupSlide::NO_TIMER);
}

TEST_F(PopupDlgTest, QuestionPopupShowsThePageAndStoresDoNotShowAgain) {
  QuestionPopup popup;
  popup.SetQuestion("Capture by hand?");
  popup.Show("TEMPLATE_GENERATION", handOver(), 250, 4000, 250);
  EXPECT_EQ(popup.control(1003)->text(), "http://shop.example/item");
  EXPECT_EQ(popup.control(1023)->text(), "Capture by hand?");
  auto* box = dynamic_cast<CVdraCheckBox*>(popup.control(1020));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetCheck(), 0);

  box->SetCheck(1);
  popup.dispatchCommand(1020, platform::ui::notify::kClicked, box);
  popup.dispatchCommand(platform::ui::result::kOk, platform::ui::notify::kClicked, nullptr);
  EXPECT_EQ(answer(), 0);
  const std::string config = readFile(home.install("data/popup_config.ini"));
  EXPECT_NE(config.find("/TEMPLATE_GENERATION_default=Yes\r\n/TEMPLATE_GENERATION_show=No\r\n"),
            std::string::npos);
}

TEST_F(PopupDlgTest, NeverForThisWebsiteBlocksTheHostAndAnswersNo) {
  struct Case {
    const char* name;
    bool publish;
  };
  for (const Case& c : {Case{"question popup", false}, Case{"publish popup", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(home.install("data/block_websites.lst"));
    {
      platform::MutexLock lock(context->answerMutex);
      context->answer = -1;
    }
    context->state = c.publish ? Vdra::ASK_STORE_PRODUCT : Vdra::ASK_MANUAL_CAPTURE;
    context->setProductName("Lamp");
    context->setPrice("12.00");
    QuestionPopup question;
    PublishPopup publish;
    Vdra::VdraQuestionPopup& popup = c.publish ? static_cast<Vdra::VdraQuestionPopup&>(publish) : question;
    popup.Show(c.publish ? "CONTENT_STORE" : "TEMPLATE_GENERATION", handOver(), 250, 4000, 250);
    ASSERT_TRUE(popup.isVisible());
    popup.dispatchCommand(c.publish ? 1061 : 1060, platform::ui::notify::kClicked, nullptr);
    EXPECT_EQ(answer(), 1);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(readFile(home.install("data/block_websites.lst")), "/number=1\r\n/website1=shop.example\r\n");
  }
}

TEST_F(PopupDlgTest, PublishPopupPreviewsTheProductAndRecaptures) {
  context->state = Vdra::ASK_STORE_PRODUCT;
  context->setProductName(
      "Lampe \xc3\xa4\xc3\xb6\xc3\xbc mit Schirm und Fu\xc3\x9f");  // umlauts: 2 bytes each
  context->setDescription("short");
  context->setPrice("12,00 EUR");
  PublishPopup popup;
  popup.Show("CONTENT_STORE", handOver(), 250, 4000, 250);
  EXPECT_EQ(popup.shownText(1026), "Lampe \xc3\xa4\xc3\xb6\xc3\xbc mit Schi....");
  EXPECT_EQ(popup.shownText(1025), "short....");
  EXPECT_EQ(popup.shownText(1031), "12,00 EUR");
  EXPECT_EQ(popup.shownText(1029), "");

  popup.dispatchCommand(1059, platform::ui::notify::kClicked, nullptr);
  EXPECT_EQ(context->createTemplate, 1);
  EXPECT_EQ(answer(), 1);
  EXPECT_FALSE(popup.isVisible());
}

}  // namespace
