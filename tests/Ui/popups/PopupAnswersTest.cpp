// The popups' questions without a window: popup_config.ini decides whether a popup shows and
// what it answers untouched, the user's choices end up in the settings files, and the waiting
// task gets its answer with the popup's reference released once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../UiHome.h"
#include "Ui/popups/detail/VdraPopupAnswers.h"
#include "Ui/popups/VdraPopupSettings.h"

namespace {

using Vdra::PopupAnswers;
using Vdra::VdraContextMsg;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const std::string kDefaults =
    "/CONTENT_STORE_default=Yes\r\n/CONTENT_STORE_show=Yes\r\n"
    "/IAM_HERE_default=Yes\r\n/IAM_HERE_show=Yes\r\n"
    "/TEMPLATE_FOUND_default=Yes\r\n/TEMPLATE_FOUND_show=No\r\n"
    "/TEMPLATE_GENERATION_default=No\r\n/TEMPLATE_GENERATION_show=Yes\r\n"
    "/TEMPLATE_SEARCH_default=Yes\r\n/TEMPLATE_SEARCH_show=No\r\n"
    "/TEMPLATE_STORE_default=Yes\r\n/TEMPLATE_STORE_show=No\r\n";

// A capture context as the UserInterface task hands it over: the test keeps the creator's
// reference, the popup gets one more.
class PopupAnswersTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(home.install("data"));
    LoadPopupSettings();
  }
  void TearDown() override {
    EXPECT_EQ(context->release(), 0) << "the popup's reference was not released exactly once";
  }

  VdraContextMsg* handOver() {
    {
      platform::MutexLock lock(context->answerMutex);
      context->answer = -1;
    }
    context->addRef();
    return context;
  }
  std::int32_t answer() {
    platform::MutexLock lock(context->answerMutex);
    return context->answer;
  }
  std::int32_t references() {
    context->addRef();
    return context->release();
  }
  std::string configBytes() const { return readFile(home.install("data/popup_config.ini")); }
  std::string blockBytes() const { return readFile(home.install("data/block_websites.lst")); }

  ui_test::UiHome home;
  VdraContextMsg* context = [] {
    auto* made = new VdraContextMsg;
    made->setUrl("http://shop.example/item?id=1");
    made->state = Vdra::ASK_MANUAL_CAPTURE;
    return made;
  }();
};

TEST_F(PopupAnswersTest, DefaultsAreWrittenWhenTheFileIsMissing) { EXPECT_EQ(configBytes(), kDefaults); }

// A file that gives none of the popups' keys would answer every question "Yes": the hand-capture
// question's time-out would open the bar for capture. It gets the defaults, keeping its other keys;
// one that holds some of them is the user's choice.
TEST_F(PopupAnswersTest, AFileWithoutAnyPopupKeyGetsTheDefaults) {
  struct Case {
    const char* name;
    const char* before;  // null: a folder stands at the file's path, so it cannot be read
    std::string after;   // the file afterwards (the folder stays a folder)
    std::int32_t timedOutAnswer;
  };
  const Case cases[] = {
      {"empty", "", kDefaults, 1},
      {"blank lines", "\r\n\r\n", kDefaults, 1},
      {"other keys only", "mode=1\r\n[extra]\r\nx=2\r\n", kDefaults + "/mode=1\r\nextra/x=2\r\n", 1},
      {"unreadable", nullptr, "", 1},
      {"some keys", "TEMPLATE_STORE_show=No\r\n", "TEMPLATE_STORE_show=No\r\n", 0},
  };
  const auto file = home.install("data/popup_config.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(file);
    if (c.before != nullptr) {
      std::ofstream(file, std::ios::binary) << c.before;
    } else {
      std::filesystem::create_directory(file);
    }
    LoadPopupSettings();
    EXPECT_EQ(std::filesystem::is_directory(file), c.before == nullptr);
    if (c.before != nullptr) {
      EXPECT_EQ(configBytes(), c.after);
    }
    PopupAnswers popup;
    ASSERT_TRUE(popup.ask("TEMPLATE_GENERATION", handOver()));
    popup.answer();  // as the popup does when it slides out untouched
    EXPECT_EQ(answer(), c.timedOutAnswer);
  }
}

TEST_F(PopupAnswersTest, ChoicesWithDoNotShowAgainBecomeTheDefault) {
  struct Case {
    const char* choice;
    bool doNotShowAgain;
    std::int32_t answer;
    std::string config;
  };
  const Case cases[] = {
      {"Yes", false, 0, kDefaults},
      {"No", false, 1, kDefaults},
      {"Yes", true, 0,
       [] {
         std::string bytes = kDefaults;
         const std::string from = "/TEMPLATE_GENERATION_default=No";
         bytes.replace(bytes.find(from), from.size(), "/TEMPLATE_GENERATION_default=Yes");
         return bytes;
       }()},
      {"No", true, 1, kDefaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + (c.doNotShowAgain ? " with do-not-show-again" : ""));
    std::filesystem::remove(home.install("data/popup_config.ini"));
    LoadPopupSettings();
    PopupAnswers popup;
    ASSERT_TRUE(popup.ask("TEMPLATE_GENERATION", handOver()));
    EXPECT_EQ(popup.answerText(), "No");
    EXPECT_FALSE(popup.doNotShowAgain());
    popup.choose(c.choice, c.doNotShowAgain);
    popup.answer();
    EXPECT_EQ(answer(), c.answer);
    EXPECT_EQ(popup.context(), nullptr);
    EXPECT_EQ(references(), 1);
    EXPECT_EQ(configBytes(), c.config);
  }
}

TEST_F(PopupAnswersTest, DoNotShowAgainTogglesTheShowSettingAndLaterQuestionsAnswerAtOnce) {
  PopupAnswers popup;
  ASSERT_TRUE(popup.ask("TEMPLATE_GENERATION", handOver()));
  popup.setDoNotShowAgain(true);
  EXPECT_NE(configBytes().find("\r\n/TEMPLATE_GENERATION_show=No\r\n"), std::string::npos);
  popup.setDoNotShowAgain(false);
  EXPECT_EQ(configBytes(), kDefaults);
  popup.setDoNotShowAgain(true);
  popup.choose("Yes", true);
  popup.answer();
  EXPECT_EQ(answer(), 0);

  // The next question of that event gets the stored default without a popup.
  EXPECT_FALSE(popup.ask("TEMPLATE_GENERATION", handOver()));
  EXPECT_EQ(answer(), 0);
  EXPECT_EQ(references(), 1);
}

TEST_F(PopupAnswersTest, SettingsAnswerSomeQuestionsAtOnce) {
  struct Case {
    const char* name;
    const char* event;
    int state;
    const char* productName;
    const char* price;
    const char* showValue;  // stored before asking; null keeps the defaults
    bool shown;
    std::int32_t answer;
  };
  const Case cases[] = {
      {"manual capture shows", "TEMPLATE_GENERATION", Vdra::ASK_MANUAL_CAPTURE, "", "", nullptr, true, -1},
      {"manual capture hidden: default No", "TEMPLATE_GENERATION", Vdra::ASK_MANUAL_CAPTURE, "", "", "No",
       false, 1},
      {"product shows", "CONTENT_STORE", Vdra::ASK_STORE_PRODUCT, "Lamp", "12.00", nullptr, true, -1},
      {"product hidden: default Yes", "CONTENT_STORE", Vdra::ASK_STORE_PRODUCT, "Lamp", "12.00", "No", false,
       0},
      {"product without price", "CONTENT_STORE", Vdra::ASK_STORE_PRODUCT, "Lamp", "", nullptr, false, 1},
      {"product without name", "CONTENT_STORE", Vdra::ASK_STORE_PRODUCT, "", "12.00", nullptr, false, 1},
      {"missing key counts as Yes", "SOME_EVENT", Vdra::ASK_MANUAL_CAPTURE, "", "", nullptr, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(home.install("data/popup_config.ini"));
    LoadPopupSettings();
    if (c.showValue != nullptr) popupSettings().set(std::string("/") + c.event + "_show", c.showValue);
    context->state = c.state;
    context->setProductName(c.productName);
    context->setPrice(c.price);
    PopupAnswers popup;
    EXPECT_EQ(popup.ask(c.event, handOver()), c.shown);
    EXPECT_EQ(answer(), c.answer);
    EXPECT_EQ(references(), c.shown ? 2 : 1);
    if (c.shown) popup.answer();
  }
}

TEST_F(PopupAnswersTest, IamHereWithShowNoNeverShows) {
  popupSettings().set("/IAM_HERE_show", "No");
  PopupAnswers popup;
  EXPECT_FALSE(popup.ask("IAM_HERE", nullptr));
  popupSettings().set("/IAM_HERE_show", "Yes");
  EXPECT_TRUE(popup.ask("IAM_HERE", nullptr));
}

TEST_F(PopupAnswersTest, ASecondQuestionOrTheEndAnswersThePendingOne) {
  auto* second = new VdraContextMsg;
  second->addRef();
  {
    PopupAnswers popup;
    ASSERT_TRUE(popup.ask("TEMPLATE_GENERATION", handOver()));
    ASSERT_TRUE(popup.ask("TEMPLATE_GENERATION", second));
    EXPECT_EQ(answer(), 1);
    EXPECT_EQ(references(), 1);
  }  // the popup goes with the second question pending
  {
    platform::MutexLock lock(second->answerMutex);
    EXPECT_EQ(second->answer, 1);
  }
  EXPECT_EQ(second->release(), 0);
}

TEST_F(PopupAnswersTest, NeverForThisWebsiteStoresTheHostAndAnswersNo) {
  struct Case {
    const char* name;
    std::string host;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"first entry", "shop.example", "", "/number=1\r\n/website1=shop.example\r\n"},
      {"appended", "shop.example", "/number=1\r\n/website1=other.example\r\n",
       "/number=2\r\n/website1=other.example\r\n/website2=shop.example\r\n"},
      {"empty host not stored", "", "/number=1\r\n/website1=other.example\r\n",
       "/number=1\r\n/website1=other.example\r\n"},
      {"line break not stored", "evil.example\r\n/number=0", "", ""},
      {"control character not stored", std::string("a\x01.example"), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = home.install("data/block_websites.lst");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.before;
    context->host = c.host;
    PopupAnswers popup;
    ASSERT_TRUE(popup.ask("TEMPLATE_GENERATION", handOver()));
    popup.choose("Yes", false);
    popup.blockSite();
    popup.answer();
    EXPECT_EQ(answer(), 1);
    EXPECT_EQ(references(), 1);
    EXPECT_EQ(blockBytes(), c.after);
  }
}

TEST_F(PopupAnswersTest, RecaptureAsksForTheCaptureModeAndAnswersNo) {
  context->state = Vdra::ASK_STORE_PRODUCT;
  context->setProductName("Lamp");
  context->setPrice("12.00");
  PopupAnswers popup;
  ASSERT_TRUE(popup.ask("CONTENT_STORE", handOver()));
  EXPECT_EQ(popup.answerText(), "Yes");
  popup.recapture();
  popup.answer();
  EXPECT_EQ(context->createTemplate, 1);
  EXPECT_EQ(answer(), 1);
}

}  // namespace
