// The frame's three popups as the user meets them: made by the frame when it is created, shown
// through the frame's own handlers for the engine's questions and its close box, slid in on real
// timers. Each shows the controls of its dialog with their texts, all inside the popup, shown,
// apart from each other and wide enough for their texts; a click on a real button answers the
// question.
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <set>

#include "../MainFrameFixture.h"
#include "ScriptedModalHost.h"
#include "../UiRecording.h"
#include "../UiTestSupport.h"
#include "Ui/controls/CVdraCheckBox.h"
#include "Ui/popups/VdraIamHerePopup.h"
#include "Ui/popups/VdraPublishContentDialog.h"
#include "Ui/popups/VdraQuestionPopup.h"
#include "Util/ConfigFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalHost.h"
#include "platform/ui/PainterContext.h"
#include "platform/ui/Static.h"

namespace {

using platform::ui::Rect;
using platform::ui::Window;

constexpr int kOk = platform::ui::result::kOk;
constexpr int kCancel = platform::ui::result::kCancel;

const char kQuestion[] =
    "vindara not able to autocapture\nWould you like to manually capture information from this page using "
    "the "
    "vindara sidebar?";
const char kPage[] = "http://shop.example/phones/x.html";

enum class Which { Question, Publish, IamHere };

class FramePopups : public ui_test::MainFrameTest {
 protected:
  // The install's data folder, where the frame keeps popup_config.ini.
  void SetUp() override {
    std::filesystem::create_directories(home.install("data"));
    MainFrameTest::SetUp();
  }
  void TearDown() override {
    frame->ReleasePopups();  // answers what is still asked before the context goes
    EXPECT_EQ(context->release(), 0);
    MainFrameTest::TearDown();
  }

  // Asks the popup's question through the frame as the engine does, and waits until it has
  // slid in completely.
  Vdra::PopupDlg& showThroughFrame(Which which) {
    Vdra::PopupDlg* popup = nullptr;
    context->setUrl(kPage);
    switch (which) {
      case Which::Question:
        context->state = Vdra::ASK_MANUAL_CAPTURE;
        context->addRef();
        EXPECT_TRUE(frame->OnTemplateGeneration(context));
        popup = frame->questionPopup();
        break;
      case Which::Publish:
        context->state = Vdra::ASK_STORE_PRODUCT;
        context->setDescription("Desk lamp & shade, twelve inches");
        context->setProductName("Lampe \xc3\xa4\xc3\xb6\xc3\xbc mit Schirm und Fu\xc3\x9f");
        context->setPrice("$1,299.00 (incl. tax)");
        context->addRef();
        EXPECT_TRUE(frame->OnContentStore(context));
        popup = frame->publishPopup();
        break;
      case Which::IamHere:
        frame->show();
        frame->OnClose();
        popup = frame->iamHerePopup();
        break;
    }
    EXPECT_TRUE(ui_test::pumpUntil(
        [popup] { return popup->slide().phase() == Vdra::VdraPopupSlide::PHASE_STAYING; }));
    return *popup;
  }

  std::int32_t answer() {
    platform::MutexLock lock(context->answerMutex);
    return context->answer;
  }

  Vdra::VdraContextMsg* context = new Vdra::VdraContextMsg;
};

// What a control draws beside its text: a push button's margins, a check box's box.
int besideText(Window& control) {
  if (dynamic_cast<CVdraCheckBox*>(&control) != nullptr) return 20;
  if (dynamic_cast<platform::ui::Button*>(&control) != nullptr) return 8;
  return 0;
}

// The room the control's text needs, word-wrapped at the width the control leaves it.
platform::ui::Size textRoom(Window& control) {
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  platform::ui::PainterContext dc(scratch, control.font());
  Rect room{0, 0, control.clientRect().width() - besideText(control), 0};
  dc.drawText(control.text(), room,
              platform::ui::text::kWordBreak | platform::ui::text::kNoPrefix | platform::ui::text::kCalcRect);
  return room.size();
}

bool overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<Rect> places(const Vdra::PopupDlg& popup) {
  std::vector<Rect> rects;
  for (Window* control : testing_support::childWindows(popup)) rects.push_back(control->geometry());
  return rects;
}

// Every control of a popup shown in full: inside its client area (clear of the green frame along
// its edge), shown, apart from the others, with room for its text.
void expectLaidOut(const Vdra::PopupDlg& popup) {
  ASSERT_EQ(popup.clientRect().size(), popup.dialogSize());
  const std::vector<Window*> controls = testing_support::childWindows(popup);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    Window& control = *controls[i];
    SCOPED_TRACE(testing::Message() << "control " << control.id() << " \"" << control.text() << "\"");
    const Rect place = control.geometry();
    EXPECT_FALSE(place.isEmpty());
    EXPECT_TRUE(place.left > 0 && place.top > 0 && place.right < popup.clientRect().right &&
                place.bottom < popup.clientRect().bottom)
        << place.left << "," << place.top << " - " << place.right << "," << place.bottom;
    EXPECT_TRUE(control.widget()->isVisible());
    const platform::ui::Size needed = textRoom(control);
    EXPECT_LE(needed.cx, place.width() - besideText(control));
    EXPECT_LE(needed.cy, place.height());
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(overlap(place, controls[j]->geometry()))
          << "overlaps control " << controls[j]->id() << " \"" << controls[j]->text() << "\"";
    }
  }
}

// The control of `popup` with `id` and `text` (labels have id 0), or null.
Window* findShown(const Vdra::PopupDlg& popup, int id, const std::string& text) {
  for (Window* control : testing_support::childWindows(popup)) {
    if (control->id() == id && control->text() == text) return control;
  }
  return nullptr;
}

std::set<int> controlIds(const Vdra::PopupDlg& popup) {
  std::set<int> ids;
  for (Window* control : testing_support::childWindows(popup)) {
    if (control->id() != 0) ids.insert(control->id());
  }
  return ids;
}

bool isGreen(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(0, 255, 0); }

TEST_F(FramePopups, EachPopupShowsItsDialogsControlsInPlaceWithTheirTexts) {
  const std::string never = "Never for this website (can be changed in settings)";
  const std::string again = "Do not show this message again.";
  struct Shown {
    Which popup;
    int id;
    std::string text;
  };
  const Shown shown[] = {
      {Which::Question, 1023, kQuestion},
      {Which::Question, 1003, kPage},
      {Which::Question, 1020, again},
      {Which::Question, 1060, never},
      {Which::Question, kOk, "Yes"},
      {Which::Question, kCancel, "No"},
      {Which::Publish, 1100, "Preview of Information Captured"},
      {Which::Publish, 0, "Category:"},
      {Which::Publish, 1029, ""},
      {Which::Publish, 0, "Description:"},
      {Which::Publish, 1025, "Desk lamp & shade,...."},
      {Which::Publish, 0, "Product:"},
      {Which::Publish, 1026, "Lampe \xc3\xa4\xc3\xb6\xc3\xbc mit Schi...."},
      {Which::Publish, 0, "Price:"},
      {Which::Publish, 1031, "$1,299.00 (incl. tax)"},
      {Which::Publish, 1003, kPage},
      {Which::Publish, 1020, again},
      {Which::Publish, 1061, never},
      {Which::Publish, 1059, "Re-capture"},
      {Which::Publish, kOk, "Save"},
      {Which::Publish, kCancel, "Don't Save"},
      {Which::IamHere, 0, "vindara will continue\nrunning here."},
  };
  // Exactly these ids: the publish popup has neither the question (1023) nor box 1060.
  const std::pair<Which, std::set<int>> ids[] = {
      {Which::Question, {kOk, kCancel, 1003, 1020, 1023, 1060}},
      {Which::Publish, {kOk, kCancel, 1003, 1020, 1025, 1026, 1029, 1031, 1059, 1061, 1100}},
      {Which::IamHere, {}},
  };
  for (const auto& [which, expectedIds] : ids) {
    SCOPED_TRACE(testing::Message() << "popup " << static_cast<int>(which));
    Vdra::PopupDlg& popup = showThroughFrame(which);
    expectLaidOut(popup);
    EXPECT_EQ(controlIds(popup), expectedIds);
    for (const Shown& c : shown) {
      if (c.popup != which) continue;
      EXPECT_NE(findShown(popup, c.id, c.text), nullptr) << c.id << " \"" << c.text << "\"";
    }
    const QImage face = popup.widget()->grab().toImage();
    const int right = face.width() - 1;
    const int bottom = face.height() - 1;
    EXPECT_TRUE(isGreen(face, 0, 0) && isGreen(face, right, bottom) && isGreen(face, right / 2, 0) &&
                isGreen(face, 0, bottom / 2));
    EXPECT_FALSE(isGreen(face, 1, 1));
  }

  Window* heading = findShown(*frame->publishPopup(), 1100, "Preview of Information Captured");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->font().weight, platform::ui::weight::kBold);
  EXPECT_EQ(findShown(*frame->publishPopup(), 0, "Category:")->font().weight, platform::ui::weight::kNormal);

  // The icon beside the notice: the program's blue one.
  const auto controls = testing_support::childWindows(*frame->iamHerePopup());
  const auto icon = std::find_if(controls.begin(), controls.end(), [](Window* control) {
    return dynamic_cast<platform::ui::Static*>(control) == nullptr;
  });
  ASSERT_NE(icon, controls.end());
  const QImage picture = (*icon)->widget()->grab().toImage();
  int blue = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      if (pixel.blue() > pixel.red() + 60) ++blue;
    }
  }
  EXPECT_GT(blue, picture.width() * picture.height() / 3);
}

// At the bottom edge the popup grows upward from its top rows: the controls stand where they
// stand in the full popup all the way, never squeezed into the rows shown so far.
TEST_F(FramePopups, ControlsKeepTheirPlacesWhileThePopupSlidesIn) {
  context->state = Vdra::ASK_STORE_PRODUCT;
  context->setProductName("Lamp");
  context->setPrice("12.00");
  context->addRef();
  ASSERT_TRUE(frame->OnContentStore(context));
  Vdra::VdraPublishContentDialog& popup = *frame->publishPopup();
  const int full = popup.dialogSize().cy;
  ASSERT_TRUE(ui_test::pumpUntil(
      [&] { return popup.clientRect().height() > 0 && popup.clientRect().height() < full / 2; }));
  const std::vector<Rect> sliding = places(popup);
  ASSERT_TRUE(
      ui_test::pumpUntil([&] { return popup.slide().phase() == Vdra::VdraPopupSlide::PHASE_STAYING; }));
  EXPECT_EQ(places(popup), sliding);
  expectLaidOut(popup);
}

TEST_F(FramePopups, ClickingAnAnswerButtonAnswersTheQuestion) {
  struct Case {
    Which popup;
    int button;
    const char* text;
    std::int32_t answer;
  };
  const Case cases[] = {
      {Which::Question, kOk, "Yes", 0},
      {Which::Question, kCancel, "No", 1},
      {Which::Publish, kOk, "Save", 0},
      {Which::Publish, kCancel, "Don't Save", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    {
      platform::MutexLock lock(context->answerMutex);
      context->answer = -1;
    }
    Vdra::PopupDlg& popup = showThroughFrame(c.popup);
    auto& button = testing_support::control<platform::ui::Button>(popup, c.button);
    EXPECT_EQ(button.text(), c.text);
    const QPoint middle = button.widget()->rect().center();
    testing_support::sendMouse(button.widget(), QEvent::MouseButtonPress, middle);
    testing_support::sendMouse(button.widget(), QEvent::MouseButtonRelease, middle);
    EXPECT_EQ(answer(), c.answer);
    EXPECT_EQ(popup.answers().context(), nullptr);
    EXPECT_FALSE(popup.isVisible());
  }
}

// Box 1020 toggles on a double click as well; whatever a person does to it, the box shows what
// popup_config.ini holds, and the question stays asked.
TEST_F(FramePopups, DoNotShowAgainAgreesWithTheStoredSettingAfterDoubleClicks) {
  struct Step {
    int clicks;   // 2: a double click
    bool ticked;  // afterwards; the event's _show is "No" exactly when ticked
  };
  // A click toggles once, a double click twice.
  const Step steps[] = {
      {2, false},
      {1, true},
      {2, true},
      {1, false},
  };
  const std::pair<Which, const char*> popups[] = {{Which::Question, "TEMPLATE_GENERATION_show"},
                                                  {Which::Publish, "CONTENT_STORE_show"}};
  for (const auto& [which, key] : popups) {
    SCOPED_TRACE(key);
    Vdra::PopupDlg& popup = showThroughFrame(which);
    auto& box = testing_support::control<CVdraCheckBox>(popup, 1020);
    ASSERT_EQ(box.GetCheck(), 0);
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message() << step.clicks << " clicks to " << step.ticked);
      testing_support::clickAsWindowSystem(box.widget(), step.clicks);
      EXPECT_EQ(box.GetCheck(), step.ticked ? 1 : 0);
      const util::ConfigFile stored(home.install("data/popup_config.ini").string());
      const auto found = stored.entries().find(std::string("/") + key);
      ASSERT_NE(found, stored.entries().end());
      EXPECT_EQ(found->second.toString(), step.ticked ? "No" : "Yes");
      EXPECT_NE(popup.answers().context(), nullptr) << "the box answered the question";
    }
  }
}

}  // namespace
