#include "Ui/controls/CVdraTabCtrl.h"

#include <algorithm>

#include "Ui/controls/Picture.h"
#include "Util/StringHelpers.h"
#include "Ui/controls/UiColors.h"

using namespace platform::ui;

namespace {

constexpr Pen kGreenPen{Color::rgb(0x00, 0xCC, 0x00), 1};
constexpr Pen kOrangePen{Color::rgb(0xFA, 0xC4, 0x58), 3};
constexpr int kArrowRoom = 34;    // the scroll arrows' room at the right
constexpr int kMaxTabText = 511;  // characters of a tab's text that are drawn

}  // namespace

void CVdraTabCtrl::onAttached() {
  TabControl::onAttached();
  setBackground(Vdra::colors::kWhite);
}

void CVdraTabCtrl::SetToolTip(ToolTip* toolTip) {
  toolTip_ = toolTip;
  attachToolTip(toolTip);
}

Rect CVdraTabCtrl::tabRect(int index) const {
  Rect r = itemRect(index);
  if (index == currentSelection()) return r.offset(0, -2);
  r.bottom -= 2;
  return r;
}

Rect CVdraTabCtrl::closeBoxRect(int index) const {
  const Rect r = tabRect(index);
  return {r.right - 15, r.bottom - 16, r.right - 3, r.bottom - 2};
}

Rect CVdraTabCtrl::closeArea(int index) const {
  const Rect r = itemRect(index);
  return {r.right - 18, r.top - 2, r.right, r.bottom};
}

int CVdraTabCtrl::HitTest(Point at, unsigned* flags) const {
  unsigned hitFlags = 0;
  const int index = TabControl::hitTest(at, &hitFlags);
  const TabItem* tab = item(index);
  // A tab without an image shows no close box, so it has none to hit.
  if (tab != nullptr && tab->image != -1 && closeBoxRect(index).contains(at)) {
    hitFlags |= kOnCloseBox;
  } else {
    hitFlags &= ~kOnCloseBox;
  }
  if (flags != nullptr) *flags = hitFlags;
  return index;
}

void CVdraTabCtrl::onPaint(DrawContext& dc) {
  dc.fillRect(clientRect(), Vdra::colors::kWhite);
  const int current = currentSelection();
  for (int i = itemCount() - 1; i >= 0; --i) {
    if (i != current) drawTab(dc, i, false);
  }
  if (current >= 0) drawTab(dc, current, true);
  // The scroll arrows are a child window: the toolkit paints it over the tabs after this.
}

void CVdraTabCtrl::drawTab(DrawContext& dc, int index, bool current) {
  const Rect r = tabRect(index);
  if (r.right <= 2 || r.left >= clientRect().width() - kArrowRoom) return;
  dc.fillRect(r, Vdra::colors::kWhite);

  Rect outline = r;
  if (current) {
    outline.left = std::max(2, outline.left - 2);
  } else {
    outline.right -= 2;
  }
  const int left = outline.left;
  const int right = outline.right - 1;  // the outline's own right column
  const int top = outline.top;
  const int bottom = outline.bottom;
  const Pen previous = dc.selectPen(kGreenPen);
  dc.drawLine({right, bottom}, {right, top + 4});
  dc.drawArc({right - 9, top, right + 1, top + 10}, 0, 90);
  dc.drawLine({right - 5, top}, {left + 4, top});
  dc.drawArc({left, top, left + 10, top + 10}, 90, 90);
  dc.drawLine({left, top + 5}, {left, bottom});
  if (current) {
    dc.selectPen(kOrangePen);
    dc.drawLine({outline.left + 3, top + 2}, {outline.right - 3, top + 2});
  }
  dc.selectPen(previous);

  const TabItem* tab = item(index);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.setTextColor(colors::kWindowText);
  Rect label{r.left + 5, r.top, r.right - 18, r.bottom};
  dc.drawText(util::firstCharacters(tab->text, kMaxTabText), label,
              text::kSingleLine | text::kVCenter | text::kEndEllipsis | text::kNoPrefix);
  if (tab->image != -1) {
    const bool hot = overClose_ && hovered_ == index;
    Picture::DrawBitmapResource(&dc, hot ? kCloseHotBitmap : kCloseBitmap, closeBoxRect(index));
  }
}

void CVdraTabCtrl::onMouseMove(Point at) {
  if (toolTip_ != nullptr) toolTip_->relayMouse(*this, at);
  trackPointer(at);
  trackMouseLeave();
}

void CVdraTabCtrl::trackPointer(Point at) {
  unsigned flags = 0;
  const int index = HitTest(at, &flags);
  const bool onClose = index >= 0 && (flags & kOnCloseBox);
  if (overClose_ && hovered_ != index) {
    invalidateRect(closeArea(hovered_));
  } else if (index >= 0 && onClose != (overClose_ && hovered_ == index)) {
    invalidateRect(closeArea(index));
  }
  hovered_ = index;
  overClose_ = onClose;
}

void CVdraTabCtrl::onMouseLeave() {
  if (overClose_ && hovered_ >= 0) invalidateRect(closeArea(hovered_));
  hovered_ = -1;
  overClose_ = false;
}

bool CVdraTabCtrl::onLeftButtonDown(Point at) {
  if (toolTip_ != nullptr) toolTip_->relayMouse(*this, at);
  // The press is where the pointer is, whether or not a move was reported on the way there (the
  // tabs under it may have changed since: a closed tab's neighbours move up).
  trackPointer(at);
  return TabControl::onLeftButtonDown(at);
}

// A press meant for a close box must not make its tab current first: the tab closed would then
// always be the current one, and the current tab's results would change under the person.
bool CVdraTabCtrl::selectsOnPress(int index, Point at) const {
  unsigned flags = 0;
  return !(HitTest(at, &flags) == index && (flags & kOnCloseBox));
}

void CVdraTabCtrl::onHScroll(int code, int position, Window* source) {
  if (parent() != nullptr) parent()->dispatchHScroll(code, position, this);
  TabControl::onHScroll(code, position, source);
}
