#pragma once

#include "Ui/VdraQuestionPopup.h"

namespace Vdra {

// The popup that previews a captured product and asks whether to save it (dialog 138): the
// description, product and price, "Save"/"Don't Save", "Re-capture" (1059) and "Never for this
// website" (1061). Owned by the main frame; GUI thread.
class VdraPublishContentDialog : public VdraQuestionPopup {
 public:
  static constexpr int kDialogId = 138;

  explicit VdraPublishContentDialog(platform::ui::Window* owner, platform::ui::Size size = {300, 230},
                                    VdraPopupSlide::Clock clock = steadyClock(),
                                    DesktopSource desktop = primaryDesktop);

  void Prepare() override;

  std::string shownText(int id) const;

 protected:
  void addControls() override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;

 private:
  platform::ui::Static preview_;
  platform::ui::Static categoryLabel_, descriptionLabel_, productLabel_, priceLabel_;
  platform::ui::Static category_, description_, product_, price_;
  platform::ui::Button recapture_;
  CVdraCheckBox neverForSite_;
};

}  // namespace Vdra
