// How the tab strip shows which tab is open: the open tab stands out and joins the page framed
// below the tabs; the others sit behind it, each standing on the page's frame. How far it scrolls
// when its tabs do not all fit, and where it stands after its width changed.
#include <QImage>

#include <gtest/gtest.h>

#include <string>

#include "WindowSystemInput.h"
#include "platform/ui/TabControl.h"

namespace {

using namespace platform::ui;

TEST(TabControl, TheOpenTabStandsApartAndJoinsItsPage) {
  Window parent;
  parent.create(nullptr, 0, {0, 0, 400, 120});
  TabControl tabs;
  tabs.create(&parent, 5, {0, 0, 400, 120});
  tabs.setItemSize({110, 22});
  for (const char* text : {"One", "Two", "Three"}) tabs.insertItem(tabs.itemCount(), TabItem{text});

  // The face colour inside each tab's slot, beside its text, and the pixel where the tab meets
  // the page.
  auto look = [&tabs] {
    const QImage image = tabs.widget()->grab().toImage();
    std::vector<std::pair<QRgb, QRgb>> seen;
    for (int i = 0; i < tabs.itemCount(); ++i) {
      const Rect slot = tabs.itemRect(i);
      seen.emplace_back(image.pixel(slot.left + 2, slot.top + 4),
                        image.pixel(slot.left + 55, slot.bottom - 1));
    }
    return seen;
  };
  for (const int open : {0, 2}) {
    tabs.setCurrentSelection(open);
    const auto seen = look();
    for (int i = 0; i < tabs.itemCount(); ++i) {
      const auto [face, edge] = seen[i];
      const auto [openFace, openEdge] = seen[open];
      if (i == open) {
        EXPECT_EQ(edge, face) << "the open tab " << i << " is cut off from its page";
      } else {
        EXPECT_NE(face, openFace) << "tab " << i << " looks like the open tab " << open;
        EXPECT_NE(edge, face) << "tab " << i << " joins the page though tab " << open << " is open";
      }
    }
  }
}

// Five tabs 100 pixels wide in a strip of a shown window, whose width the tests change.
class ScrolledTabs : public testing::Test {
 protected:
  static constexpr int kTabWidth = 100;
  static constexpr int kTabCount = 5;
  static constexpr int kArrowsWidth = 32;

  void SetUp() override {
    ASSERT_TRUE(parent.create(nullptr, 0, {0, 0, 700, 100}));
    parent.show();
    ASSERT_TRUE(tabs.create(&parent, 5, {0, 0, 700, 18}));
    tabs.setItemSize({kTabWidth, 18});
    for (int i = 0; i < kTabCount; ++i)
      tabs.insertItem(tabs.itemCount(), TabItem{"tab " + std::to_string(i)});
  }
  void setWidth(int width) { tabs.setGeometry({0, 0, width, 18}); }
  // Clicks on the right scroll arrow as often as there are tabs and more.
  void clickRightArrowPastTheEnd() {
    for (int i = 0; i < kTabCount + 2; ++i) {
      Window* arrows = tabs.scrollArrows();
      ASSERT_NE(arrows, nullptr) << "after " << i << " clicks";
      testing_support::clickAsWindowSystem(arrows->widget(), QPoint(arrows->clientRect().width() - 5, 9));
    }
  }

  Window parent;
  TabControl tabs;
};

// The right arrow stops once the last tab shows beside the arrows, with no room left there for
// another tab.
TEST_F(ScrolledTabs, TheRightArrowStopsAtTheLastTab) {
  const struct {
    int width;
    int fit;  // whole tabs beside the arrows
  } cases[] = {{333, 2}, {334, 3}, {450, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    tabs.scrollTo(0);
    setWidth(c.width);
    clickRightArrowPastTheEnd();
    EXPECT_EQ(tabs.firstVisible(), kTabCount - c.fit);
    const Rect last = tabs.itemRect(kTabCount - 1);
    const int arrowsLeft = c.width - kArrowsWidth;
    EXPECT_LE(last.right, arrowsLeft) << "the last tab lies under the arrows";
    EXPECT_GT(last.right + kTabWidth, arrowsLeft) << "an empty slot is left beside the arrows";
  }
}

// A strip made wider shows the tabs that the wider room holds: all of them from the first, without
// arrows, once they all fit; until then the last tab stays at the arrows.
TEST_F(ScrolledTabs, WideningBringsBackTheTabsScrolledOutAtTheLeft) {
  setWidth(250);
  clickRightArrowPastTheEnd();
  ASSERT_GT(tabs.firstVisible(), 0);
  const struct {
    int width;
    int first;
    bool arrows;
  } widths[] = {{350, 2, true}, {2 + kTabCount * kTabWidth, 0, false}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.width);
    setWidth(w.width);
    EXPECT_EQ(tabs.firstVisible(), w.first);
    EXPECT_EQ(tabs.scrollArrows() != nullptr, w.arrows);
  }
}

}  // namespace
