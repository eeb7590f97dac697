#include "Ui/controls/CVdraStatusBarCtrl.h"

#include <utility>

#include "Ui/controls/UiColors.h"

using namespace platform::ui;

namespace {
constexpr Color kSeparator = Color::rgb(0xD2, 0xD2, 0xD2);
constexpr Color kBusy = Color::rgb(0xF0, 0xF0, 0xF0);
// Texts here are data (user names, notices): "&" is shown as it is.
constexpr unsigned kOneLine = text::kSingleLine | text::kVCenter | text::kNoPrefix;
}  // namespace

Rect CVdraStatusBarCtrl::drawRect(int part) const {
  const Rect client = clientRect();
  Rect r = partRect(part);
  r.bottom = client.bottom;
  if (part == 0) r.left = client.left;
  if (part == 1) r = {r.left - 4, r.top, r.right + 4, r.bottom};
  if (part == 2) r.right = client.right;
  return r;
}

void CVdraStatusBarCtrl::SetLeftText(std::string text) {
  if (text == leftText_) return;
  leftText_ = std::move(text);
  publishTexts();
  invalidateRect(drawRect(0));
}

void CVdraStatusBarCtrl::onDrawItem(DrawContext& dc, const DrawItem& item) {
  const Rect r = drawRect(item.itemId);
  dc.clipTo(r);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.setTextColor(Vdra::colors::kListText);
  switch (item.itemId) {
    case 0: {
      dc.fillRect(r, Vdra::colors::kWhite);
      const int split = r.right - kRightBlock;
      if (!item.text.empty()) {
        Rect block{split, r.top, r.right, r.bottom};
        dc.drawText(item.text, block, kOneLine | text::kCenter);
      }
      dc.fillRect({split - 2, r.top, split, r.bottom}, kSeparator);
      Rect user{r.left + 12, r.top, split - 2, r.bottom};
      dc.drawText(leftText_, user, kOneLine | text::kLeft | text::kEndEllipsis);
      break;
    }
    case 1:
      dc.fillRect(r.inflated(-2, 0), item.text.empty() ? Vdra::colors::kWhite : kBusy);
      dc.fillRect({r.left, r.top, r.left + 2, r.bottom}, kSeparator);
      dc.fillRect({r.right - 2, r.top, r.right, r.bottom}, kSeparator);
      break;
    case 2: {
      dc.fillRect(r, Vdra::colors::kWhite);
      if (!item.text.empty()) {
        Rect box = r;
        dc.drawText(item.text, box, kOneLine | text::kLeft);
      }
      break;
    }
    default:
      break;
  }
}
