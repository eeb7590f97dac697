#include "Ui/dialogs/VdraAllKeywordsDlg.h"

#include <QImage>

#include "Ui/controls/UiColors.h"
#include "Ui/controls/VdraDrawTool.h"
#include "platform/ui/PainterContext.h"

using namespace platform::ui;

VdraAllKeywordsDlg::VdraAllKeywordsDlg(std::vector<std::pair<std::string, int>> words, int selected,
                                       Window* owner)
    : CScrollDialog(owner, scrollDialogSize()), selectedIndex(selected), words_(std::move(words)) {
  setFont(scrollDialogFont());
}

bool VdraAllKeywordsDlg::onInitDialog() {
  setText("Refine Search");
  if (!hidden_.isCreated()) hidden_.create(this, kHiddenStatic, mapDialogRect(font(), {7, 7, 297, 153}));
  hidden_.hide();
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  PainterContext dc(scratch, font());
  layout_ = layoutKeywords(words_, contentClientRect(), lineHeight(), charWidth(), VdraContextMeasurer(dc));
  SetContentHeight(layout_.contentHeight);
  return true;
}

Color VdraAllKeywordsDlg::backgroundColor() const { return Vdra::colors::kPanelBackground; }

void VdraAllKeywordsDlg::paintContent(DrawContext& dc, int top, int bottom) {
  dc.selectFont(font());
  dc.setTextColor(Vdra::colors::kPanelText);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  for (std::size_t i = 0; i < layout_.boxes.size(); ++i) {
    Rect box = layout_.boxes[i];
    if (box.bottom <= top || box.top >= bottom) continue;
    if (static_cast<int>(i) == selectedIndex) {
      dc.drawText(layout_.texts[i], box, text::kSingleLine | text::kNoPrefix);
    } else {
      VdraDrawTool::DrawLink(dc, layout_.texts[i], box, text::kSingleLine | text::kNoPrefix, box.width(), 0);
    }
  }
}

void VdraAllKeywordsDlg::onContentMouseMove(Point at) {
  const int word = layout_.wordAt(at);
  setCursor(word >= 0 && word != selectedIndex ? Cursor::Hand : Cursor::Arrow);
}

bool VdraAllKeywordsDlg::onContentClick(Point at) {
  const int word = layout_.wordAt(at);
  if (word < 0 || word == selectedIndex) return false;
  selectedIndex = word;
  endDialog(result::kOk);
  return true;
}
