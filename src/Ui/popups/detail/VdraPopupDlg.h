#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Ui/popups/detail/VdraPopupAnswers.h"
#include "Ui/popups/detail/VdraPopupGeometry.h"
#include "Ui/popups/detail/VdraPopupSlide.h"
#include "platform/ui/Dialog.h"

namespace Vdra {

// Where the popups slide: the screen's size and its work area (the screen less panels and docks).
struct PopupDesktop {
  int screenWidth = 0;
  int screenHeight = 0;
  PopupArea workArea;
};

// The primary screen as the toolkit reports it.
PopupDesktop primaryDesktop();

// A slide-in popup: a small tool window (frameless, no taskbar entry, topmost, shown without
// taking the focus) that slides out of the screen edge next to the taskbar, stays while the
// user reads or holds the mouse on it, slides back and answers its capture question. The slide
// is VdraPopupSlide on timers 1-3, the question PopupAnswers. Owned by the main frame from its
// construction to the exit command; GUI thread only.
//
// Like a dialog made from its template, a popup has a fixed size and its controls stand at fixed
// places in dialog units (dialogItems()), mapped with the popup's font. The slide changes only
// how many of the popup's rows are shown (at the bottom edge its height grows from the top), so
// the controls keep their places in the full popup and are placed again on every size change.
class PopupDlg : public platform::ui::Dialog {
 public:
  using DesktopSource = std::function<PopupDesktop()>;

  // `size` is the dialog's; `clock` and `desktop` are replaceable for tests.
  PopupDlg(platform::ui::Window* owner, platform::ui::Size size, VdraPopupSlide::Clock clock = steadyClock(),
           DesktopSource desktop = primaryDesktop);
  ~PopupDlg() override;

  // Makes the popup's window from its dialog `dialogId`: hidden, at the dialog's size, with its
  // controls. False when it exists already.
  bool Create(int dialogId);
  // The dialog's size in pixels.
  platform::ui::Size dialogSize() const { return size_; }
  // A size given in dialog units, in pixels of the popups' font.
  static platform::ui::Size unitsToPixels(int widthUnits, int heightUnits);

  // Asks `event`'s question about `context` (null for a notice such as IAM_HERE), taking the
  // popup's reference to it. A pending question is answered first; a question the settings
  // answer at once shows nothing.
  void Show(const std::string& event, VdraContextMsg* context, int slideInMs, int stayMs, int slideOutMs);

  // Hands the answer text to the pending question.
  void Answer() { answers_.answer(); }
  // Stops the slide, hides the popup and answers.
  void CloseAndAnswer();

  void SetDefault(const std::string& text) { answers_.setDefault(text); }
  void SetShow(const std::string& text) { answers_.setShow(text); }

  // Fills the controls (the window exists) before the popup slides in; the base has none.
  virtual void Prepare() {}
  // "Re-capture": the pipeline opens the plug-in's capture mode; answers "No".
  virtual void Recapture();

  const VdraPopupSlide& slide() const { return slide_; }
  const PopupAnswers& answers() const { return answers_; }

  static VdraPopupSlide::Clock steadyClock();

 protected:
  // One control of the popup's dialog: its id, its place in dialog units of the full popup and
  // the text it is made with.
  struct DialogItem {
    platform::ui::Window* control;
    int id;
    platform::ui::Rect units;
    std::string text;
  };
  // The controls, in the order they are made (and tabbed through); none in the base.
  virtual std::vector<DialogItem> dialogItems() { return {}; }
  // The control with `id` among dialogItems(), or null.
  platform::ui::Window* dialogItem(int id);

  PopupAnswers& questions() { return answers_; }
  // Whether the question popup's "Do not show this message again." is checked (none here).
  virtual bool DoNotShowAgainChecked() const { return false; }
  void onAttached() override;
  void onSize(platform::ui::Size size) override;
  void onPaint(platform::ui::DrawContext& dc) override;
  void onTimer(unsigned id) override;
  void onMouseMove(platform::ui::Point point) override;
  void onMouseLeave() override;
  void onOk() override;
  void onCancel() override;
  bool onClose() override;

 private:
  // Makes the window follow the slide: its timer on the window layer and its place.
  void follow();
  // Puts each control at its place in the full popup.
  void placeItems();

  platform::ui::Size size_;
  DesktopSource desktop_;
  VdraPopupSlide slide_;
  PopupAnswers answers_;
  unsigned armedStarts_ = 0;
};

}  // namespace Vdra
