#pragma once

#include <string>

#include "platform/browser/HostServices.h"
#include "platform/com/Object.h"
#include "platform/draw/Bitmap.h"
#include "plugin/help/detail/HelpDialogs.h"

namespace platform::ui {
class DrawContext;
}

// What the plug-in's help dialogs share: the caption and font, the information icon at the
// top-left of the drawing area with the text beside it, and the answer read from how the dialog
// closed. A dialog object is made for one showing and driven by the host on the browser
// window's thread (the thread that calls run).
namespace vdrabar {

using platform::com::HRESULT;

class HelpDialog : public platform::com::Object<platform::browser::IDialogHandler> {
 public:
  static constexpr char kCaption[] = "vindara Help Message";
  static constexpr char kFontFace[] = "Verdana";  // the host falls back to its own face without it
  static constexpr int kFontPoints = 8;
  static constexpr char kDontShowAgain[] = "Don't show this message again";

  // Shows the dialog modally, without an owner window. Only OK with the box ticked answers
  // DontShowAgain; Esc, the close box and a dialog the host could not show answer ShowAgain.
  HelpAnswer run(platform::browser::IHostServices& host);

  HRESULT OnInitDialog(platform::browser::IDialogSite* site) noexcept override;
  void OnPaint(int control, platform::ui::DrawContext& context,
               const platform::browser::Rect& area) noexcept override;

 protected:
  explicit HelpDialog(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  // The dialog as the host shows it, its drawing area `textArea()`.
  virtual platform::browser::DialogTemplate describe() const = 0;
  virtual int textArea() const = 0;
  // Draws the text into `rect`, the drawing area right of the icon.
  virtual void paintText(platform::ui::DrawContext& context, platform::browser::Rect rect) = 0;
  // After the icon was fetched; a failure ends the dialog.
  virtual HRESULT initPicture(platform::browser::IDialogSite*) { return platform::com::S_OK; }
  // After the host closed the dialog, before run returns.
  virtual void closed() {}

 private:
  const std::string text_;
  platform::ui::Bitmap icon_;
  int iconWidth_ = 0;
};

}  // namespace vdrabar
