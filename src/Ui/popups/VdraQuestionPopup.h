#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Ui/controls/CVdraCheckBox.h"
#include "Ui/popups/detail/VdraPopupDlg.h"
#include "platform/ui/Button.h"
#include "platform/ui/Static.h"

namespace Vdra {

// The popup that asks whether to capture a page by hand (dialog 136): the question (1023), the
// page's address (1003), the check boxes "Do not show this message again." (1020) and "Never
// for this website" (1060), and "Yes"/"No". The base of the publish popup, which shows the page's
// address, box 1020 and the two answer buttons in a dialog of its own. Owned by the main frame;
// GUI thread.
class VdraQuestionPopup : public PopupDlg {
 public:
  static constexpr int kDialogId = 136;

  explicit VdraQuestionPopup(platform::ui::Window* owner, VdraPopupSlide::Clock clock = steadyClock(),
                             DesktopSource desktop = primaryDesktop);

  // The question shown in control 1023.
  void SetQuestion(const std::string& text);

  void Prepare() override;

  // "Never for this website": blocks the page's host and answers "No".
  void BlockSite();

  // The popup's control with `id`, or null.
  platform::ui::Window* control(int id) { return dialogItem(id); }

 protected:
  // A popup of this family on its own dialog (the publish popup's).
  VdraQuestionPopup(platform::ui::Window* owner, platform::ui::Size size, VdraPopupSlide::Clock clock,
                    DesktopSource desktop);

  // "content" for the publish popup, otherwise empty.
  std::string kind_;

  std::vector<DialogItem> dialogItems() override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;
  bool DoNotShowAgainChecked() const override { return doNotShowAgain_.GetCheck() == 1; }

  // The controls both question popups show.
  platform::ui::Static pageAddress_;
  CVdraCheckBox doNotShowAgain_;
  platform::ui::Button ok_;
  platform::ui::Button cancel_;

 private:
  std::string question_;
  platform::ui::Static questionText_;
  CVdraCheckBox neverForSite_;
};

}  // namespace Vdra
