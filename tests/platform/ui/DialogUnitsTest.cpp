#include <gtest/gtest.h>

#include "platform/ui/Dialog.h"
#include "platform/ui/PainterContext.h"

namespace {

using namespace platform::ui;

TEST(MapDialogRect, FourUnitsAreOneAverageLetterAndEightOneLine) {
  const FontSpec font{"DejaVu Sans", 8};
  const Rect base = mapDialogRect(font, {0, 0, 4, 8});
  EXPECT_EQ(base.height(), measureFont(font).height);
  const int letters = measureText(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx;
  EXPECT_NEAR(base.width() * 52, letters, 52);

  // Positions and sizes scale alike, so a layout keeps its proportions.
  const Rect placed = mapDialogRect(font, {40, 80, 80, 160});
  EXPECT_EQ(placed.left, 10 * base.width());
  EXPECT_EQ(placed.top, 10 * base.height());
  EXPECT_EQ(placed.width(), 10 * base.width());
  EXPECT_EQ(mapDialogRect(font, {}).width(), 0);

  // A larger font makes a larger dialog.
  const Rect large = mapDialogRect(FontSpec{"DejaVu Sans", 16}, {0, 0, 278, 175});
  const Rect small = mapDialogRect(font, {0, 0, 278, 175});
  EXPECT_GT(large.width(), small.width());
  EXPECT_GT(large.height(), small.height());
}

}  // namespace
