#pragma once

#include "platform/ui/Dialog.h"

// The dialog base of the main program: panel colours for itself and its children, and the
// measures of its font for laying out controls. GUI thread.
class CVdraDialog : public platform::ui::Dialog {
 public:
  using Dialog::Dialog;

  int lineHeight() const { return lineHeight_; }  // text height + external leading
  int charWidth() const { return charWidth_; }    // average character width

 protected:
  void onAttached() override;
  void onSetFont(const platform::ui::FontSpec& font) override;
  // Edits and lists: #333333 on white; everything else: #003399 on #C9D2D9.
  std::optional<platform::ui::ControlColors> controlColors(const platform::ui::Window& child) override;

 private:
  int lineHeight_ = 0;
  int charWidth_ = 0;
};

// The colours of a control on one of the program's panels (dialogs and form views).
platform::ui::ControlColors panelControlColors(const platform::ui::Window& child);
