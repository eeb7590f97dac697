#pragma once

#include <string>

#include "plugin/help/detail/HelpDialog.h"

// Help dialog 214: one text, wrapped in the drawing area beside the information icon, and a
// check box whose caption the caller gives with the text, so that two windows' threads can show
// it at once with different captions.
namespace vdrabar {

class VdraSimpleMessageBox final : public HelpDialog {
 public:
  enum Control { kBox = 201, kText = 202 };

  VdraSimpleMessageBox(std::string text, std::string boxCaption)
      : HelpDialog(std::move(text)), boxCaption_(std::move(boxCaption)) {}

  platform::browser::DialogTemplate describe() const override;

 protected:
  int textArea() const override { return kText; }
  void paintText(platform::ui::DrawContext& context, platform::browser::Rect rect) override;

 private:
  const std::string boxCaption_;
};

}  // namespace vdrabar
