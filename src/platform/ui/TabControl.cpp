#include "platform/ui/TabControl.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr int kArrowsWidth = 32;
// The tab row's distance from the control's left and top edges.
constexpr int kInset = 2;
// The tabs behind the current one: a shade darker than the page, and this much lower.
constexpr Color kBehindFace = Color::rgb(223, 223, 223);
constexpr int kBehindDrop = 2;
}  // namespace

// The two scroll arrows: a click on the left one scrolls one tab back, on the right one a tab on.
class TabControl::Arrows final : public Window {
 public:
  explicit Arrows(TabControl& owner) : owner_(owner) { setPaintsItself(true); }

 protected:
  void onPaint(DrawContext& dc) override {
    const Rect area = clientRect();
    const int half = area.width() / 2;
    dc.selectPen(Pen{colors::kWindowText, 1});
    for (int side = 0; side < 2; ++side) {
      const Rect box{side * half, 0, side * half + half, area.bottom};
      dc.fillRect(box, colors::kButtonFace);
      dc.frameRect(box, colors::kGrayText);
      const int cx = box.left + half / 2;
      const int cy = area.height() / 2;
      for (int i = 0; i < 4; ++i) {
        const int x = side == 0 ? cx - 2 + i : cx + 1 - i;
        dc.drawLine({x, cy - i}, {x, cy + i + 1});
      }
    }
  }
  bool onLeftButtonDown(Point at) override {
    const int step = at.x < clientRect().width() / 2 ? -1 : 1;
    const int first = std::clamp(owner_.firstVisible() + step, 0, owner_.lastFirstVisible());
    if (first != owner_.firstVisible()) owner_.dispatchHScroll(scroll::kThumbPosition, first, this);
    return true;
  }

 private:
  TabControl& owner_;
};

TabControl::TabControl() { setPaintsItself(true); }
TabControl::~TabControl() = default;

void TabControl::onAttached() {
  arrows_ = std::make_unique<Arrows>(*this);
  const Rect client = clientRect();
  arrows_->create(this, 1, {client.right - kArrowsWidth, 0, client.right, client.bottom});
  relayout();
}

int TabControl::insertItem(int index, const TabItem& item) {
  if (index < 0 || index > itemCount()) index = itemCount();
  items_.insert(items_.begin() + index, item);
  if (current_ < 0) {
    current_ = 0;
  } else if (index <= current_) {
    ++current_;
  }
  relayout();
  publishTexts();
  invalidate();
  return index;
}

void TabControl::deleteAllItems() {
  items_.clear();
  current_ = -1;
  first_ = 0;
  relayout();
  publishTexts();
  invalidate();
}

const TabItem* TabControl::item(int index) const {
  return index >= 0 && index < itemCount() ? &items_[index] : nullptr;
}

int TabControl::setCurrentSelection(int index) {
  if (index < -1 || index >= itemCount()) return -1;
  const int previous = current_;
  current_ = index;
  invalidate();
  return previous;
}

void TabControl::publishTexts() {
  std::string texts;
  for (const TabItem& item : items_) texts += (texts.empty() ? "" : "\n") + item.text;
  setAccessibleText(texts);
}

void TabControl::setItemSize(Size size) {
  itemSize_ = size;
  relayout();
  invalidate();
}

Rect TabControl::itemRect(int index) const {
  if (index < 0 || index >= itemCount()) return {};
  const int left = kInset + (index - first_) * itemSize_.cx;
  return {left, kInset, left + itemSize_.cx, kInset + itemSize_.cy};
}

bool TabControl::overflows() const { return kInset + itemCount() * itemSize_.cx > clientRect().width(); }

int TabControl::lastFirstVisible() const {
  if (!overflows()) return 0;
  const int fit = std::max(1, (clientRect().width() - kInset - kArrowsWidth) / std::max(1, itemSize_.cx));
  return std::max(0, itemCount() - fit);
}

void TabControl::scrollTo(int first) {
  first = std::clamp(first, 0, lastFirstVisible());
  if (first == first_) return;
  first_ = first;
  invalidate();
}

int TabControl::hitTest(Point at, unsigned* flags) const {
  for (int i = 0; i < itemCount(); ++i) {
    if (itemRect(i).contains(at) &&
        (arrows_ == nullptr || !arrows_->isVisible() || !arrows_->geometry().contains(at))) {
      if (flags != nullptr) *flags = tabhit::kOnItem;
      return i;
    }
  }
  if (flags != nullptr) *flags = tabhit::kNowhere;
  return -1;
}

Window* TabControl::scrollArrows() const {
  return arrows_ != nullptr && arrows_->isCreated() && !arrows_->widget()->isHidden() ? arrows_.get()
                                                                                      : nullptr;
}

void TabControl::relayout() {
  scrollTo(first_);
  if (arrows_ == nullptr || !arrows_->isCreated()) return;
  const Rect client = clientRect();
  arrows_->setGeometry({client.right - kArrowsWidth, 0, client.right, client.bottom});
  if (overflows()) {
    arrows_->show();
  } else {
    arrows_->hide();
  }
}

void TabControl::onSize(Size) { relayout(); }

Rect TabControl::tabFace(const Rect& item, bool selected) {
  if (selected) return {item.left - kRaise, item.top - kRaise, item.right + kRaise, item.bottom};
  return {item.left, item.top + kBehindDrop, item.right, item.bottom};
}

void TabControl::onPaint(DrawContext& dc) {
  const Rect client = clientRect();
  dc.fillRect(client, colors::kButtonFace);
  // The page's frame: its top edge runs along the tabs' last row, so the current tab, which
  // leaves that row unframed, opens onto the page.
  const int pageTop = kInset + itemSize_.cy - 1;
  if (client.bottom > pageTop + 1)
    dc.frameRect({client.left, pageTop, client.right, client.bottom}, colors::kGrayText);
  // The current tab last: it is wider than its slot and overlaps its neighbours.
  auto draw = [&](int i) {
    DrawItem drawItem;
    drawItem.itemId = i;
    drawItem.rect = itemRect(i);
    drawItem.selected = i == current_;
    drawItem.text = items_[i].text;
    onDrawItem(dc, drawItem);
  };
  for (int i = 0; i < itemCount(); ++i) {
    if (i != current_) draw(i);
  }
  if (current_ >= 0 && current_ < itemCount()) draw(current_);
}

void TabControl::onDrawItem(DrawContext& dc, const DrawItem& item) {
  const Rect face = tabFace(item.rect, item.selected);
  dc.fillRect(face, item.selected ? colors::kButtonFace : kBehindFace);
  dc.frameRect(face, colors::kGrayText);
  // The current tab has no bottom edge: it joins the page below.
  if (item.selected)
    dc.fillRect({face.left + 1, face.bottom - 1, face.right - 1, face.bottom}, colors::kButtonFace);
  dc.setTextColor(colors::kWindowText);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  Rect box = face.inflated(-4, 0);
  dc.drawText(item.text, box, text::kSingleLine | text::kVCenter | text::kNoPrefix | text::kEndEllipsis);
}

bool TabControl::onLeftButtonDown(Point at) {
  pressed_ = true;
  const int hit = hitTest(at);
  if (hit >= 0 && hit != current_ && selectsOnPress(hit, at)) {
    setCurrentSelection(hit);
    notifyParent(notify::kSelChange);
  }
  return false;
}

bool TabControl::onLeftButtonUp(Point) {
  if (pressed_) {
    pressed_ = false;
    notifyParent(notify::kTabClick);
  }
  return false;
}

void TabControl::onHScroll(int code, int position, Window*) {
  if (code == scroll::kThumbPosition) scrollTo(position);
}

}  // namespace platform::ui
