#include "Ui/dialogs/CRecordDetailsDlg.h"

#include <QImage>

#include "Ui/controls/UiColors.h"
#include "Ui/controls/VdraDrawTool.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraWebAddress.h"
#include "platform/ui/PainterContext.h"

using namespace platform::ui;

CRecordDetailsDlg::CRecordDetailsDlg(const VdraResultRow* row, Window* parent)
    : CScrollDialog(parent, scrollDialogSize()) {
  if (row != nullptr) {
    row_ = *row;
    row_->imageBytes.clear();  // the picture shown is the decoded one
    row_->imageSize = 0;
  }
  setFont(scrollDialogFont());
}

bool CRecordDetailsDlg::onInitDialog() {
  setText("Record Details");
  setBackground(Vdra::colors::kWhite);
  if (!hidden_.isCreated()) hidden_.create(this, kHiddenStatic, mapDialogRect(font(), {7, 7, 297, 153}));
  hidden_.hide();
  layout_ = {};
  if (!row_) {
    SetContentHeight(0);
    return true;
  }
  // Measured with the painter's own text layout, so that the drawing fits the boxes.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  PainterContext dc(scratch, font());
  layout_ =
      layoutRecordDetails(*row_, contentClientRect(), lineHeight(), charWidth(), VdraContextMeasurer(dc));
  SetContentHeight(layout_.contentHeight);
  return true;
}

Color CRecordDetailsDlg::backgroundColor() const { return Vdra::colors::kWhite; }

void CRecordDetailsDlg::paintContent(DrawContext& dc, int top, int bottom) {
  if (!row_) return;
  dc.selectFont(font());
  dc.setTextColor(Vdra::colors::kPanelText);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  for (const VdraDetailsBlock& block : layout_.blocks) {
    if (block.rect.bottom <= top || block.rect.top >= bottom) continue;
    Rect box = block.rect;
    switch (block.kind) {
      case VdraDetailsBlock::Kind::Image:
        // The result list keeps the decoded thumbnail as a platform::ui::Bitmap.
        VdraDrawTool::DrawImage(dc, static_cast<const Bitmap*>(row_->imageHandle.get()), box);
        break;
      case VdraDetailsBlock::Kind::Wrapped:
        dc.drawText(block.text, box, text::kWordBreak | text::kNoPrefix);
        break;
      case VdraDetailsBlock::Kind::Line:
        dc.drawText(block.text, box, text::kSingleLine | text::kNoPrefix);
        break;
      case VdraDetailsBlock::Kind::Link:
        VdraDrawTool::DrawLink(dc, block.text, box, text::kSingleLine | text::kNoPrefix, box.width(),
                               box.height());
        break;
    }
  }
}

void CRecordDetailsDlg::onContentMouseMove(Point at) {
  const bool overLink = layout_.websiteLink.contains(at) || layout_.addLink.contains(at);
  setCursor(overLink ? Cursor::Hand : Cursor::Arrow);
}

bool CRecordDetailsDlg::onContentClick(Point at) {
  if (!row_) return false;
  if (layout_.websiteLink.contains(at)) {
    endDialog(kWebsite);
    return true;
  }
  if (layout_.addLink.contains(at)) {
    endDialog(kAddTag);
    return true;
  }
  return false;
}
