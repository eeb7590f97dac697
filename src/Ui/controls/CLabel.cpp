#include "Ui/controls/CLabel.h"

#include "Ui/controls/VdraWebAddress.h"

using namespace platform::ui;

CLabel::CLabel() { setFont(defaultGuiFont()); }

void CLabel::onAttached() {
  Static::onAttached();
  setCursor(cursor_.value_or(Cursor::Arrow));
}

ControlColors CLabel::ownColors() { return {color_, background_}; }

void CLabel::SetColor(Color color) {
  color_ = color;
  updateNow();
}

void CLabel::EnableLink(bool enable) {
  opensText_ = enable;
  setNotify(enable);
}

void CLabel::SetHandCursor(Cursor cursor) {
  cursor_ = cursor;
  setCursor(cursor);
}

void CLabel::SetUnderline(bool underline) {
  FontSpec fontSpec = font();
  fontSpec.underline = underline;
  setFont(fontSpec);
  updateNow();
}

bool CLabel::onLeftButtonDown(Point) {
  // Only reached while clicks are on: without them the label lets the mouse through. A label
  // that only tells its parent of clicks (setNotify alone) opens nothing.
  if (opensText_) openWebAddress(text());
  return false;
}
