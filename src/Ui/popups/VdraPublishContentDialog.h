#pragma once

#include "Ui/popups/VdraQuestionPopup.h"

namespace Vdra {

// The popup that previews a captured product and asks whether to save it (dialog 138): the bold
// heading "Preview of Information Captured" (1100), the category (1029, always empty),
// description (1025), product (1026) and price (1031) beside their labels, the page's address
// (1003), "Do not show this message again." (1020), "Re-capture" (1059), "Never for this
// website" (1061) and "Save"/"Don't Save". Owned by the main frame; GUI thread.
class VdraPublishContentDialog : public VdraQuestionPopup {
 public:
  static constexpr int kDialogId = 138;

  explicit VdraPublishContentDialog(platform::ui::Window* owner, VdraPopupSlide::Clock clock = steadyClock(),
                                    DesktopSource desktop = primaryDesktop);

  void Prepare() override;

  std::string shownText(int id) const;

 protected:
  std::vector<DialogItem> dialogItems() override;
  void onAttached() override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;

 private:
  platform::ui::Static preview_;
  platform::ui::Static categoryLabel_, descriptionLabel_, productLabel_, priceLabel_;
  platform::ui::Static category_, description_, product_, price_;
  platform::ui::Button recapture_;
  CVdraCheckBox neverForSite_;
};

}  // namespace Vdra
