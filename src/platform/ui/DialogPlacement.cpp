#include "platform/ui/DialogPlacement.h"

#include <algorithm>

namespace platform::ui {

namespace {

// `start` moved into [low, high - length], or to `low` when the length does not fit.
int within(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

Point placeDialog(const std::optional<Rect>& owner, Size dialog, const Rect& workArea) {
  const Rect& around = owner ? *owner : workArea;
  const int x = around.left + (around.width() - dialog.cx) / 2;
  const int y = around.top + (around.height() - dialog.cy) / 2;
  return {within(x, dialog.cx, workArea.left, workArea.right),
          within(y, dialog.cy, workArea.top, workArea.bottom)};
}

}  // namespace platform::ui
