#include "Ui/popups/VdraIamHerePopup.h"

#include <QImage>
#include <QString>

#include "Ui/controls/Picture.h"

namespace Vdra {

namespace {
// Dialog 137, in dialog units.
constexpr int kWidth = 130;
constexpr int kHeight = 36;
}  // namespace

VdraIamHerePopup::VdraIamHerePopup(platform::ui::Window* owner, std::string icon, VdraPopupSlide::Clock clock,
                                   DesktopSource desktop)
    : PopupDlg(owner, unitsToPixels(kWidth, kHeight), std::move(clock), std::move(desktop)),
      icon_(std::move(icon)) {}

std::vector<PopupDlg::DialogItem> VdraIamHerePopup::dialogItems() {
  return {
      {&icon_, 0, {7, 8, 25, 28}, ""},
      {&text_, 0, {32, 9, 123, 29}, "vindara will continue\nrunning here."},
  };
}

// Drawn through Picture, which keeps the program's compiled-in artwork (the icons among it)
// linked in and registered.
void VdraIamHerePopup::Icon::onPaint(platform::ui::DrawContext& dc) {
  if (!bitmap_) bitmap_.emplace(QImage(QString::fromStdString(path_)));
  const platform::ui::Bitmap& icon = *bitmap_;
  // At its own size, centred, when it fits; else shrunk to the control.
  const platform::ui::Rect area = clientRect();
  platform::ui::Rect target = area;
  if (icon.width() <= area.width() && icon.height() <= area.height()) {
    const int left = area.left + (area.width() - icon.width()) / 2;
    const int top = area.top + (area.height() - icon.height()) / 2;
    target = {left, top, left + icon.width(), top + icon.height()};
  }
  Picture::DrawBitmap(dc, icon, target);
}

}  // namespace Vdra
