#include "plugin/help/detail/HelpDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "HelpFixtures.h"
#include "browser/HostServices.h"
#include "plugin/help/detail/VdraMessageBox.h"

namespace vdrabar::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using vindara::testing::browser::DialogScript;
using vindara::testing::browser::HostServices;

// The test host's dialog service as a bar's site hands it out (without a browser window: the
// dialogs take no owner).
class Services final : public com::Object<browser::IHostServices> {
 public:
  explicit Services(HostServices& host) : host_(host) {}
  com::HRESULT MessageBox(browser::WindowId, std::string_view text, std::string_view caption,
                          std::uint32_t style, int* answer) noexcept override {
    return host_.messageBox(text, caption, style, answer);
  }
  com::HRESULT TrackPopupMenu(browser::WindowId, browser::Point at, std::span<const browser::MenuItem> items,
                              std::uint32_t* command) noexcept override {
    return host_.popupMenu(at, items, command);
  }
  com::HRESULT RunDialog(browser::WindowId, const browser::DialogTemplate& dialog,
                         browser::IDialogHandler* handler, browser::DialogResult* result) noexcept override {
    return host_.runDialog(dialog, handler, result);
  }

 private:
  HostServices& host_;
};

constexpr char kLaunchText[] = "Click the CAPTURE button to capture contents from this page";
constexpr char kDontShow[] = "Don't show this message again";
constexpr char kHidePrompt[] = "Do not show vindara sidebar when the browser is launched";

class HelpDialogsTest : public ::testing::Test {
 protected:
  std::shared_ptr<Recorder> record = std::make_shared<Recorder>();
  HostServices host{record};
  com::ComPtr<Services> services = com::Object<browser::IHostServices>::create<Services>(host);

  // Shows dialog 215 over the resource table `resources` (the library's own picture otherwise).
  HelpAnswer showCapture(std::string_view resources) {
    auto dialog = com::Object<browser::IDialogHandler>::create<VdraMessageBox>(std::string(), resources);
    const HelpAnswer answer = dialog->run(*services);
    EXPECT_EQ(dialog->picture(), nullptr) << "the picture outlived its dialog";
    return answer;
  }
};

TEST_F(HelpDialogsTest, SimpleHelpShowsItsTextBesideTheIconAndItsOwnBoxCaption) {
  host.answerDialog({browser::kIdOk, false, 0});
  showSimpleHelp(*services, kLaunchText, kDontShow);
  // The drawing area is 204 by 70 units, 306 by 113 pixels in the host's 8-point font; the
  // text starts 14 pixels right of the 32-pixel icon.
  EXPECT_THAT(
      record->lines(),
      ElementsAre(std::string("dialog vindara Help Message 219x125 button:1:OK;painted:202:;checkbox:201:") +
                      kDontShow + ";",
                  "paint 202 bitmap 32x32 at 0,0,32,32",
                  std::string("paint 202 text 46,0,306,113 ") + kLaunchText, "dialog closed 1 0"));
}

TEST_F(HelpDialogsTest, EachSimpleHelpCarriesItsOwnBoxCaptionAcrossThreads) {
  // Two windows' threads show dialog 214 at the same time with different captions.
  std::thread other([&] { showSimpleHelp(*services, "other window", kHidePrompt); });
  showSimpleHelp(*services, kLaunchText, kDontShow);
  other.join();
  EXPECT_THAT(record->linesStartingWith("dialog vindara"),
              UnorderedElementsAre(
                  std::string("dialog vindara Help Message 219x125 button:1:OK;painted:202:;checkbox:201:") +
                      kDontShow + ";",
                  std::string("dialog vindara Help Message 219x125 button:1:OK;painted:202:;checkbox:201:") +
                      kHidePrompt + ";"));
}

TEST_F(HelpDialogsTest, CaptureHelpDrawsTheFiveHintsEachBelowTheOneBefore) {
  host.answerDialog({browser::kIdCancel, false, 0});
  showCapture("");
  // Each "-" at the text's left edge, the hint 10 pixels on; the recording context's wrapped
  // height is one 16-pixel line.
  const char* const hints[] = {
      "Please SINGLE-click on the highlighted text that you wish to select",
      "Drop it in the relevant box by moving the mouse over the empty space and SINGLE-clicking once again",
      "ONLY ITEM, PRICE AND TAGS ARE REQUIRED FIELDS",
      "Clicking on the SAVE button will save your content and return you to browsing",
      "Clicking on the RESET button will discard the information and return you to browsing",
  };
  std::vector<std::string> expected = {
      "dialog vindara Help Message 292x350 button:1:OK;painted:205:;picture:204:;checkbox:203:Don't show "
      "this "
      "message again;",
      "paint 205 bitmap 32x32 at 0,0,32,32"};
  for (int i = 0; i < 5; ++i) {
    const std::string top = std::to_string(16 * i);
    expected.push_back("paint 205 text 46," + top + ",414,120 -");
    expected.push_back("paint 205 text 56," + top + ",414,120 " + hints[i]);
  }
  expected.push_back("dialog closed 2 0");
  EXPECT_THAT(record->lines(), ElementsAreArray(expected));
}

TEST_F(HelpDialogsTest, OnlyOkWithTheBoxTickedAnswersDontShowAgain) {
  struct Case {
    DialogScript close;
    HelpAnswer answer;
  };
  const Case cases[] = {
      {{browser::kIdOk, true, 0}, HelpAnswer::DontShowAgain},
      {{browser::kIdOk, false, 0}, HelpAnswer::ShowAgain},
      {{browser::kIdCancel, true, 0}, HelpAnswer::ShowAgain},  // Esc or the close box
      {{browser::kIdCancel, false, 0}, HelpAnswer::ShowAgain},
  };
  for (const Case& c : cases) {
    host.answerDialog(c.close);
    EXPECT_EQ(showSimpleHelp(*services, kLaunchText, kDontShow), c.answer)
        << c.close.closeWith << c.close.boxChecked;
    host.answerDialog(c.close);
    EXPECT_EQ(showCapture(""), c.answer) << c.close.closeWith << c.close.boxChecked;
  }
}

TEST_F(HelpDialogsTest, CaptureHelpPlaysItsPictureUntilItCloses) {
  // Frame 1 stays 655.35 s: the dialog closing must end the wait.
  const std::string table = resourceTable("GIF", "DEMO", solidGif({0, 65535}));
  host.answerDialog({browser::kIdOk, true, 2});
  EXPECT_EQ(showCapture(table), HelpAnswer::DontShowAgain);
  EXPECT_THAT(record->linesStartingWith("frame"),
              ElementsAre("frame 204 0 4x3 ff0000", "frame 204 1 4x3 00ff00"));
}

TEST_F(HelpDialogsTest, CaptureHelpWorksWithoutAnAnimation) {
  const std::string tables[] = {"", resourceTable("GIF", "DEMO", solidGif({10})),
                                resourceTable("GIF", "DEMO", "GIF89a broken")};
  for (const std::string& table : tables) {
    record->clear();
    host.answerDialog({browser::kIdOk, true, 0});
    EXPECT_EQ(showCapture(table), HelpAnswer::DontShowAgain);
    EXPECT_THAT(record->linesStartingWith("frame"), IsEmpty());
    EXPECT_EQ(record->lines().back(), "dialog closed 1 1");
  }
}

TEST_F(HelpDialogsTest, CaptureHelpPlaysTheLibrarysOwnPicture) {
  host.answerDialog({browser::kIdOk, false, 2});
  EXPECT_EQ(showCaptureHelp(*services), HelpAnswer::ShowAgain);
  const auto frames = record->linesStartingWith("frame");
  ASSERT_GE(frames.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_THAT(frames[i], ::testing::StartsWith("frame 204 " + std::to_string(i) + " 482x333 "));
}

}  // namespace
}  // namespace vdrabar::testing
