#pragma once

#include "platform/ui/EnterKey.h"
#include "platform/ui/ModalHost.h"
#include "platform/ui/Window.h"

// A dialog window: a top-level window (owned by another when given) that holds controls and
// ends with a result code. Modal through doModal() (see ModalHost.h); modeless through prepare()
// and show(). The first prepare() places it as the desktop places dialogs (DialogPlacement.h):
// over its owner's window while that is on screen, else in the middle of the screen. Buttons with the ids
// result::kOk and result::kCancel call onOk() and onCancel(); Escape and the close box call onCancel() as
// well. GUI thread only.
namespace platform::ui {

class Dialog : public Window {
 public:
  explicit Dialog(Window* owner = nullptr, Size size = {320, 200}) : owner_(owner), size_(size) {}
  ControlKind kind() const override { return ControlKind::Dialog; }

  // Runs the dialog modally through the current ModalHost; the code it ended with.
  int doModal();
  // Ends the dialog with `code` (a modal run returns it; a modeless dialog hides).
  void endDialog(int code);
  bool ended() const { return ended_; }
  int resultCode() const { return result_; }

  // Creates the window when needed (and places it then) and runs onInitDialog() once per run.
  // For modal hosts and modeless dialogs.
  bool prepare();
  Window* owner() const { return owner_; }

  // The button Enter presses when the focus is on no push button: the child with this id
  // (result::kOk unless set otherwise).
  void setDefaultButton(int id) { enterKey_.setDefaultButton(id); }

 protected:
  QWidget* makeWidget(QWidget* parent) override;
  // Create and fill the controls here; false ends the run with kCancel.
  virtual bool onInitDialog() { return true; }
  virtual void onOk() { endDialog(result::kOk); }
  virtual void onCancel() { endDialog(result::kCancel); }
  bool onCommand(int id, int code, Window* source) override;
  bool onKeyDown(Key key) override;
  bool onClose() override;

 private:
  void placeOnScreen();

  Window* owner_;
  Size size_;
  EnterKey enterKey_;
  bool ended_ = false;
  int result_ = 0;
};

// Dialog units to pixels for a dialog in `font`: a horizontal unit is a quarter of the font's
// average letter width, a vertical unit an eighth of its line height, so a layout written in
// units keeps its proportions in every font.
Rect mapDialogRect(const FontSpec& font, const Rect& units);

}  // namespace platform::ui
