#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "ScreenPlacement.h"
#include "platform/ui/Window.h"

namespace {

using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::Window;
using platform::ui::WindowState;

// The most the frame around a window moves its middle: a title bar's height.
constexpr int kFrameMargins = 24;

// A top-level window placed in the normal state, centred, whatever state it was left in before,
// then shown again the way a window hidden into the tray comes back: normal when minimised,
// plainly shown otherwise.
TEST(WindowPlacement, PlacedWindowsComeBackNormalAtTheirSizeAndCentred) {
  struct Case {
    const char* name;
    void (*before)(Window&);
  };
  const Case cases[] = {
      {"never shown", [](Window&) {}},
      {"shown and hidden",
       [](Window& w) {
         w.show();
         w.hide();
       }},
      {"maximised and shown", [](Window& w) { w.showMaximized(); }},
      {"maximised and hidden",
       [](Window& w) {
         w.showMaximized();
         w.hide();
       }},
      {"maximised, hidden and resized there",
       [](Window& w) {
         // The widget reads "normal" after the resize; its native window is still maximised.
         w.showMaximized();
         w.hide();
         w.resize({500, 400});
       }},
      {"minimised",
       [](Window& w) {
         w.show();
         w.showMinimized();
       }},
      {"maximised and minimised",
       [](Window& w) {
         w.showMaximized();
         w.showMinimized();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window frame;
    ASSERT_TRUE(frame.create(nullptr, 1, {10, 10, 812, 658}));
    c.before(frame);
    QApplication::processEvents();

    frame.placeCentred({330, 240});
    frame.windowState() == WindowState::Minimized ? frame.showNormal() : frame.show();
    QApplication::processEvents();

    EXPECT_EQ(frame.windowState(), WindowState::Normal);
    EXPECT_FALSE(frame.widget()->windowHandle()->windowStates() &
                 (Qt::WindowMaximized | Qt::WindowMinimized));
    EXPECT_EQ(frame.clientRect().size(), (Size{330, 240}));
    const Rect area = testing_support::workArea();
    // Centred as a person sees it: within the frame's margins.
    const Rect at = frame.geometry();
    EXPECT_NEAR(at.left + at.width() / 2, area.left + area.width() / 2, kFrameMargins);
    EXPECT_NEAR(at.top + at.height() / 2, area.top + area.height() / 2, kFrameMargins);
  }
}

}  // namespace
