#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/DialogPlacement.h"

namespace {

using platform::ui::placeDialog;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

// A 1280 by 1024 screen with a 24 pixel panel along its top.
constexpr Rect kArea{0, 24, 1280, 1024};

TEST(DialogPlacement, CentredOnTheOwnerOrTheWorkAreaAndKeptWithinIt) {
  const struct {
    const char* what;
    std::optional<Rect> owner;
    Size dialog;
    Rect area;
    Point expected;
  } cases[] = {
      {"over its owner", Rect{100, 100, 900, 700}, {400, 300}, kArea, {300, 250}},
      {"no owner: the middle of the work area", std::nullopt, {400, 300}, kArea, {440, 374}},
      {"larger than its owner, still centred on it", Rect{400, 300, 600, 400}, {400, 300}, kArea, {300, 200}},
      {"owner off the right and bottom edges", Rect{1000, 800, 1800, 1400}, {400, 300}, kArea, {880, 724}},
      {"owner off the left edge and under the panel", Rect{-600, -200, 200, 400}, {400, 300}, kArea, {0, 24}},
      {"larger than the work area: its top-left corner in it", std::nullopt, {1400, 1100}, kArea, {0, 24}},
      {"larger than the area on one side only", Rect{1000, 100, 1200, 300}, {1300, 100}, kArea, {0, 150}},
      {"a second screen right of the first",
       Rect{1400, 100, 2000, 500},
       {200, 100},
       Rect{1280, 0, 2560, 1024},
       {1600, 250}},
      {"an owner entirely on another screen", Rect{-900, 100, -300, 500}, {200, 100}, kArea, {0, 250}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(placeDialog(c.owner, c.dialog, c.area), c.expected) << c.what;
  }
}

}  // namespace
