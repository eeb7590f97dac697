// The popups' way in and out without a display: the edge and positions from the screen and work
// area, and the slide's timing against a virtual clock and a window layer whose timers fire no
// more often than every 10 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "Ui/popups/detail/VdraPopupGeometry.h"
#include "Ui/popups/detail/VdraPopupSlide.h"

namespace {

using namespace std::chrono_literals;
using Vdra::PopupArea;
using Vdra::PopupEdge;
using Vdra::PopupPlacement;
using Vdra::VdraPopupSlide;

struct GeometryCase {
  const char* name;
  PopupArea workArea;
  PopupEdge edge;
  int startX, startY, shownX, shownY, hiddenRows;
};

// Screen 1920 x 1080, popup 200 x 100, taskbar 40 pixels thick.
const GeometryCase kGeometry[] = {
    {"bottom", {0, 0, 1920, 1040}, Vdra::POPUP_EDGE_BOTTOM, 1720, 1040, 1720, 940, 100},
    {"top", {0, 40, 1920, 1080}, Vdra::POPUP_EDGE_TOP, 1720, -60, 1720, 40, 0},
    {"left", {40, 0, 1920, 1080}, Vdra::POPUP_EDGE_LEFT, -160, 980, 40, 980, 0},
    {"right", {0, 0, 1880, 1080}, Vdra::POPUP_EDGE_RIGHT, 1880, 980, 1680, 980, 0},
    {"none", {0, 0, 1920, 1080}, Vdra::POPUP_EDGE_BOTTOM, 1720, 1080, 1720, 980, 100},
};

TEST(PopupGeometryTest, EdgeAndPositionsFollowTheTaskbar) {
  for (const GeometryCase& c : kGeometry) {
    SCOPED_TRACE(c.name);
    const PopupEdge edge = Vdra::popupEdge(1920, 1080, c.workArea);
    EXPECT_EQ(edge, c.edge);
    const PopupPlacement place = Vdra::placePopup(edge, c.workArea, 200, 100);
    EXPECT_EQ(place.startX, c.startX);
    EXPECT_EQ(place.startY, c.startY);
    EXPECT_EQ(place.shownX, c.shownX);
    EXPECT_EQ(place.shownY, c.shownY);
    EXPECT_EQ(place.hiddenRows, c.hiddenRows);
  }
}

// A virtual clock and the window layer's timer: the running timer fires every
// max(10, interval) ms from when it was (re)started.
class SlideDriver {
 public:
  explicit SlideDriver(VdraPopupSlide::Millis slideIn = 250ms, VdraPopupSlide::Millis stay = 4000ms,
                       VdraPopupSlide::Millis slideOut = 250ms, int width = 200, int height = 100,
                       PopupArea area = {0, 0, 1920, 1040})
      : slideIn_(slideIn), stay_(stay), slideOut_(slideOut), area_(area), width_(width), height_(height) {}

  void show() {
    slide.show(Vdra::placePopup(Vdra::popupEdge(1920, 1080, area_), area_, width_, height_), slideIn_, stay_,
               slideOut_);
    rearm();
  }

  // Advances the clock in 1 ms steps up to `until` ms, firing due timers; stops early when the
  // popup has slid out. Returns true when it has.
  bool runUntil(long until) {
    while (now < until) {
      ++now;
      if (slide.timer() != VdraPopupSlide::NO_TIMER && now >= due_) {
        const unsigned timer = slide.timer();
        const unsigned interval = slide.timerInterval();
        if (slide.onTimer(timer)) {
          closedAt = now;
          return true;
        }
        if (slide.timer() != timer || slide.timerInterval() != interval) {
          rearm();
        } else {
          due_ = now + std::max(10u, interval);
        }
      }
    }
    return false;
  }

  void rearm() { due_ = now + std::max(10u, slide.timerInterval()); }

  long now = 0;
  long closedAt = -1;
  VdraPopupSlide slide{
      [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now)); }};

 private:
  VdraPopupSlide::Millis slideIn_, stay_, slideOut_;
  PopupArea area_;
  int width_, height_;
  long due_ = 0;
};

TEST(PopupSlideTest, UntouchedPopupSlidesInStaysAndSlidesOutOnTime) {
  SlideDriver driver;
  driver.show();
  EXPECT_EQ(driver.slide.phase(), VdraPopupSlide::PHASE_SLIDING_IN);
  EXPECT_EQ(driver.slide.y(), 1040);
  EXPECT_EQ(driver.slide.visibleHeight(), 0);

  ASSERT_FALSE(driver.runUntil(130));
  EXPECT_NEAR(driver.slide.y(), 1040 - 52, 2);  // half way after half the time
  EXPECT_EQ(driver.slide.visibleHeight(), 1040 - driver.slide.y());

  ASSERT_FALSE(driver.runUntil(260));
  EXPECT_EQ(driver.slide.phase(), VdraPopupSlide::PHASE_STAYING);
  EXPECT_EQ(driver.slide.y(), 940);
  EXPECT_EQ(driver.slide.visibleHeight(), 100);

  ASSERT_TRUE(driver.runUntil(10000));
  EXPECT_GE(driver.closedAt, 4500);
  EXPECT_LE(driver.closedAt, 4510);
  EXPECT_EQ(driver.slide.phase(), VdraPopupSlide::PHASE_IDLE);
  EXPECT_EQ(driver.slide.y(), 1040);
  EXPECT_EQ(driver.slide.timer(), VdraPopupSlide::NO_TIMER);
}

TEST(PopupSlideTest, EveryEdgeReachesItsShownPositionAndReturns) {
  for (const GeometryCase& c : kGeometry) {
    SCOPED_TRACE(c.name);
    SlideDriver driver(250ms, 4000ms, 250ms, 200, 100, c.workArea);
    driver.show();
    ASSERT_FALSE(driver.runUntil(300));
    EXPECT_EQ(driver.slide.x(), c.shownX);
    EXPECT_EQ(driver.slide.y(), c.shownY);
    ASSERT_TRUE(driver.runUntil(10000));
    EXPECT_LE(driver.closedAt, 4510);
    EXPECT_EQ(driver.slide.x(), c.startX);
    EXPECT_EQ(driver.slide.y(), c.startY);
  }
}

TEST(PopupSlideTest, ShortTimesAndTinyPopupsMoveAllAtOnce) {
  struct Case {
    const char* name;
    VdraPopupSlide::Millis slideIn;
    int height;
  };
  for (const Case& c : {Case{"no time", 0ms, 100}, Case{"one pixel", 250ms, 1}, Case{"odd size", 3ms, 7}}) {
    SCOPED_TRACE(c.name);
    SlideDriver driver(c.slideIn, 4000ms, c.slideIn, 200, c.height);
    driver.show();
    ASSERT_FALSE(driver.runUntil(10));  // the first tick of the layer
    EXPECT_EQ(driver.slide.y(), 1040 - c.height);
    EXPECT_EQ(driver.slide.visibleHeight(), c.height);
    ASSERT_TRUE(driver.runUntil(5000));
    EXPECT_LE(driver.closedAt, 4030);
    EXPECT_EQ(driver.slide.y(), 1040);
  }
}

TEST(PopupSlideTest, HoverKeepsThePopupUntilTheMouseLeaves) {
  SlideDriver driver;
  driver.show();
  ASSERT_FALSE(driver.runUntil(1000));
  driver.slide.setHover(true);
  ASSERT_FALSE(driver.runUntil(20000));
  EXPECT_EQ(driver.slide.y(), 940);

  driver.slide.setHover(false);
  EXPECT_EQ(driver.slide.phase(), VdraPopupSlide::PHASE_SLIDING_OUT);
  ASSERT_TRUE(driver.runUntil(21000));
  EXPECT_LE(driver.closedAt, 20000 + 10 + 250 + 10);
}

TEST(PopupSlideTest, HoverWhileSlidingOutSlidesItBack) {
  SlideDriver driver;
  driver.show();
  ASSERT_FALSE(driver.runUntil(4400));
  ASSERT_EQ(driver.slide.timer(), VdraPopupSlide::TIMER_SLIDE_OUT);
  ASSERT_GT(driver.slide.y(), 940);

  driver.slide.setHover(true);
  ASSERT_FALSE(driver.runUntil(9000));
  EXPECT_EQ(driver.slide.y(), 940);
  EXPECT_EQ(driver.slide.phase(), VdraPopupSlide::PHASE_STAYING);

  driver.slide.setHover(false);
  ASSERT_TRUE(driver.runUntil(10000));
}

TEST(PopupSlideTest, ShowWhileSlidingOutShowsItFullyAndStaysAgain) {
  SlideDriver driver;
  driver.show();
  ASSERT_FALSE(driver.runUntil(4400));
  ASSERT_EQ(driver.slide.phase(), VdraPopupSlide::PHASE_SLIDING_OUT);

  driver.show();
  EXPECT_EQ(driver.slide.phase(), VdraPopupSlide::PHASE_STAYING);
  EXPECT_EQ(driver.slide.timer(), VdraPopupSlide::TIMER_STAY);
  EXPECT_EQ(driver.slide.y(), 940);
  EXPECT_EQ(driver.slide.visibleHeight(), 100);

  ASSERT_TRUE(driver.runUntil(20000));
  EXPECT_GE(driver.closedAt, 4400 + 4000 + 250);
  EXPECT_LE(driver.closedAt, 4400 + 4000 + 250 + 10);
}

TEST(PopupSlideTest, ShowWhileSlidingInOrStayingKeepsThePopupGoing) {
  SlideDriver driver;
  driver.show();
  ASSERT_FALSE(driver.runUntil(100));
  driver.show();  // sliding in: goes on
  ASSERT_FALSE(driver.runUntil(1000));
  EXPECT_EQ(driver.slide.y(), 940);
  driver.show();  // staying: the stay starts again
  ASSERT_TRUE(driver.runUntil(20000));
  EXPECT_GE(driver.closedAt, 1000 + 4000 + 250);
  EXPECT_LE(driver.closedAt, 1000 + 4000 + 250 + 10);
}

}  // namespace
