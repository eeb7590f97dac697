#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "plugin/help/AnimatedGif.h"
#include "plugin/help/detail/HelpDialog.h"

// Help dialog 215: the five capture hints beside the information icon, above the animated
// demonstration (resource "DEMO" of type "GIF"), which plays from the dialog's initialisation
// until the dialog closes.
namespace vdrabar {

class VdraMessageBox final : public HelpDialog {
 public:
  enum Control { kBox = 203, kPicture = 204, kText = 205 };

  // `text` is kept but the hints are drawn; the picture comes from the resource table
  // `resources` (the library's own unless a caller gives another).
  VdraMessageBox(std::string text, std::string_view resources);
  ~VdraMessageBox() override;

  platform::browser::DialogTemplate describe() const override;
  // The picture while the dialog runs; null before its initialisation and after it closed.
  const AnimatedGif* picture() const { return picture_.get(); }

 protected:
  int textArea() const override { return kText; }
  void paintText(platform::ui::DrawContext& context, platform::browser::Rect rect) override;
  HRESULT initPicture(platform::browser::IDialogSite* site) override;
  void closed() override;

 private:
  const std::string_view resources_;
  std::unique_ptr<AnimatedGif> picture_;
};

}  // namespace vdrabar
