// A slide-in popup on a virtual X server (Xvfb, the xcb platform): once slid in it stands at the
// bottom right of the work area, where the X server places it too. Skipped when Xvfb or
// xwininfo is not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "../UiHome.h"
#include "Ui/frame/CMainFrame.h"
#include "Ui/popups/VdraIamHerePopup.h"
#include "Ui/popups/detail/VdraPopupGeometry.h"
#include "VirtualDisplay.h"
#include "platform/ui/Application.h"

// The desktop's bus library, which the xcb platform loads, keeps one buffer to the end of the
// process; the program's own code is leak-checked by the offscreen tests.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using testing_support::field;
using testing_support::run;

// The IAM_HERE popup on a clock the test moves.
class ClockedPopup final : public Vdra::VdraIamHerePopup {
 public:
  ClockedPopup()
      : VdraIamHerePopup(nullptr, CMainFrame::iconResource(128), [this] {
          return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now));
        }) {}
  using VdraIamHerePopup::onTimer;
  long now = 0;
};

TEST(PopupOnXServer, SlidesInAtTheBottomRightOfTheWorkArea) {
  if (!testing_support::onPath("Xvfb") || !testing_support::onPath("xwininfo")) {
    GTEST_SKIP() << "Xvfb or xwininfo is not installed";
  }
  testing_support::VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ui_test::UiHome home;
  int argc = 1;
  char name[] = "vindara-popup-test";
  char* argv[] = {name, nullptr};
  platform::ui::Application app(argc, argv);

  ClockedPopup popup;
  ASSERT_TRUE(popup.Create(Vdra::VdraIamHerePopup::kDialogId));
  popup.setText("vindara-popup");
  popup.Show("IAM_HERE", nullptr, 250, 4000, 250);
  ASSERT_TRUE(popup.isVisible());
  popup.now = 300;  // past the slide-in
  popup.onTimer(popup.slide().timer());
  ASSERT_EQ(popup.slide().phase(), Vdra::VdraPopupSlide::PHASE_STAYING);

  const platform::ui::Size size = popup.dialogSize();
  const Vdra::PopupDesktop desktop = Vdra::primaryDesktop();
  const Vdra::PopupPlacement place =
      Vdra::placePopup(Vdra::popupEdge(desktop.screenWidth, desktop.screenHeight, desktop.workArea),
                       desktop.workArea, size.cx, size.cy);
  EXPECT_EQ(place.shownX + size.cx, desktop.workArea.right);
  EXPECT_EQ(place.shownY + size.cy, desktop.workArea.bottom);

  // The X server's own account of the window, once it has mapped it there.
  std::optional<std::string> info;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    platform::ui::Application::processEvents();
    info = run("xwininfo -display " + display.name() + " -name vindara-popup");
    if (info && field(*info, "Absolute upper-left X:  ") == place.shownX &&
        field(*info, "Absolute upper-left Y:  ") == place.shownY)
      break;
  }
  ASSERT_TRUE(info.has_value()) << "the popup's window was not found";
  EXPECT_EQ(field(*info, "Absolute upper-left X:  "), place.shownX) << *info;
  EXPECT_EQ(field(*info, "Absolute upper-left Y:  "), place.shownY) << *info;
  EXPECT_EQ(field(*info, "Width: "), size.cx) << *info;
  EXPECT_EQ(field(*info, "Height: "), size.cy) << *info;
  unsetenv("DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
}

}  // namespace
