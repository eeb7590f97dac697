// How the tab strip shows which tab is open: the open tab stands out and joins the page framed
// below the tabs; the others sit behind it, each standing on the page's frame.
#include <QImage>

#include <gtest/gtest.h>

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

}  // namespace
