#include "Ui/controls/CScrollDialog.h"

#include <algorithm>

#include "Ui/controls/OffsetDrawContext.h"

using namespace platform::ui;

FontSpec scrollDialogFont() { return FontSpec{"Verdana", 8}; }

Size scrollDialogSize() { return mapDialogRect(scrollDialogFont(), {0, 0, 304, 160}).size(); }

void CScrollDialog::onAttached() {
  CVdraDialog::onAttached();
  setPaintsItself(true);
  const Rect client = clientRect();
  scrollBar_.create(this, kScrollBarId,
                    {client.right - ScrollBar::standardWidth(), client.top, client.right, client.bottom});
  scrollBar_.setEnabled(false);
}

Rect CScrollDialog::contentClientRect() const {
  Rect client = clientRect();
  if (scrollBar_.isCreated())
    client.right = std::max(client.left, client.right - scrollBar_.geometry().width());
  return client;
}

void CScrollDialog::onSize(Size size) {
  if (scrollBar_.isCreated()) {
    const int width = ScrollBar::standardWidth();
    scrollBar_.setGeometry({size.cx - width, 0, size.cx, size.cy});
  }
}

void CScrollDialog::SetContentHeight(int height) {
  pageHeight_ = clientRect().height();
  contentHeight_ = height > pageHeight_ ? height : 0;
  scrollPos_ = 0;
  scrollBar_.setRange(0, contentHeight_, pageHeight_);
  scrollBar_.setPosition(0);
  scrollBar_.setEnabled(contentHeight_ != 0);
  invalidate();
}

void CScrollDialog::onVScroll(int code, int position, Window*) {
  const auto forward = [this](int step) {
    if (scrollPos_ + pageHeight_ >= contentHeight_) return 0;
    return std::min(step, contentHeight_ - scrollPos_ - pageHeight_);
  };
  int delta = 0;
  switch (code) {
    case scroll::kLineUp:
      delta = -std::min(lineStep(), scrollPos_);
      break;
    case scroll::kLineDown:
      delta = forward(lineStep());
      break;
    case scroll::kPageUp:
      delta = -std::min(pageHeight_, scrollPos_);
      break;
    case scroll::kPageDown:
      delta = forward(pageHeight_);
      break;
    case scroll::kThumbTrack:
    case scroll::kThumbPosition:
      delta = position - scrollPos_;
      break;
    default:
      return;  // top, bottom and the end of scrolling
  }
  scrollBy(delta);
}

void CScrollDialog::scrollBy(int delta) {
  if (delta == 0) return;
  scrollPos_ += delta;
  scrollBar_.setPosition(scrollPos_);
  invalidate();
}

bool CScrollDialog::onMouseWheel(int delta, Point) {
  onVScroll(delta > 0 ? scroll::kLineUp : scroll::kLineDown, 0, &scrollBar_);
  return false;
}

void CScrollDialog::onPaint(DrawContext& dc) {
  const Rect client = clientRect();
  dc.fillRect(client, backgroundColor());
  OffsetDrawContext content(dc, {0, scrollPos_});
  paintContent(content, scrollPos_, scrollPos_ + client.height());
}

void CScrollDialog::onMouseMove(Point at) { onContentMouseMove({at.x, at.y + scrollPos_}); }

bool CScrollDialog::onLeftButtonDown(Point at) { return onContentClick({at.x, at.y + scrollPos_}); }
