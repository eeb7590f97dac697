#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Ui/popups/detail/VdraPopupDlg.h"
#include "platform/draw/Bitmap.h"
#include "platform/ui/Static.h"

namespace Vdra {

// The popup that tells the user the program keeps running in the tray (dialog 137): the
// program's icon beside one text, no question. Owned by the main frame; GUI thread.
class VdraIamHerePopup : public PopupDlg {
 public:
  static constexpr int kDialogId = 137;

  // `icon`: the resource path of the program's icon.
  VdraIamHerePopup(platform::ui::Window* owner, std::string icon, VdraPopupSlide::Clock clock = steadyClock(),
                   DesktopSource desktop = primaryDesktop);

  std::string shownText() const { return text_.text(); }

 protected:
  std::vector<DialogItem> dialogItems() override;

 private:
  // The program's icon, drawn to the control's size.
  class Icon final : public platform::ui::Window {
   public:
    explicit Icon(std::string path) : path_(std::move(path)) { setPaintsItself(true); }

   protected:
    void onPaint(platform::ui::DrawContext& dc) override;

   private:
    std::string path_;
    std::optional<platform::ui::Bitmap> bitmap_;  // decoded on the first paint
  };

  Icon icon_;
  platform::ui::Static text_;
};

}  // namespace Vdra
