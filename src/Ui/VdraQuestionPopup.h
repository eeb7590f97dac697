#pragma once

#include <memory>
#include <string>

#include "Ui/CVdraCheckBox.h"
#include "Ui/VdraPopupDlg.h"
#include "platform/ui/Button.h"
#include "platform/ui/Static.h"

namespace Vdra {

// The popup that asks whether to capture a page by hand (dialog 136): the question, the page's
// address, "Yes"/"No" and the check boxes "Do not show this message again." (1020) and "Never
// for this website" (1060). The base of the publish popup. Owned by the main frame; GUI thread.
class VdraQuestionPopup : public PopupDlg {
 public:
  static constexpr int kDialogId = 136;

  explicit VdraQuestionPopup(platform::ui::Window* owner, platform::ui::Size size = {300, 170},
                             VdraPopupSlide::Clock clock = steadyClock(),
                             DesktopSource desktop = primaryDesktop);

  // The question shown in control 1023.
  void SetQuestion(const std::string& text) { question_ = text; }

  void Prepare() override;

  // "Never for this website": blocks the page's host and answers "No".
  void BlockSite();

  platform::ui::Window* control(int id);

 protected:
  // "content" for the publish popup, otherwise empty.
  std::string kind_;

  void onAttached() override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;
  bool DoNotShowAgainChecked() const override { return doNotShowAgain_.GetCheck() == 1; }

  // Adds the controls of the derived popup below the question's.
  virtual void addControls() {}
  // A control of this popup, made as a child at `rect`.
  template <class Control>
  Control& add(Control& control, int id, const platform::ui::Rect& rect, const std::string& text) {
    control.create(this, id, rect, text);
    control.setText(text);
    return control;
  }

 private:
  std::string question_;
  platform::ui::Static questionText_;
  platform::ui::Static pageAddress_;
  CVdraCheckBox doNotShowAgain_;
  CVdraCheckBox neverForSite_;
  platform::ui::Button yes_;
  platform::ui::Button no_;
};

}  // namespace Vdra
