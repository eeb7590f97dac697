#pragma once

#include <string>

#include "engine/core/VdraContextMsg.h"

namespace Vdra {

// The question side of a slide-in popup, without a window: the pending capture context, the
// answer text and the event's settings in popup_config.ini (popupSettings()), the user's
// choices and the answer handed to the waiting UserInterface task. Owned by its popup
// (Vdra::PopupDlg); GUI thread only. The context is the only object shared with the task: its
// answer is stored and signalled under its answerMutex.
class PopupAnswers {
 public:
  PopupAnswers() = default;
  ~PopupAnswers();  // a question still pending is answered with the current answer text
  PopupAnswers(const PopupAnswers&) = delete;
  PopupAnswers& operator=(const PopupAnswers&) = delete;

  // Takes a new question (the settings part of Show): answers the pending one first, takes
  // `context` (and the popup's reference to it; null for a popup without a question) and the
  // event's default answer. Returns true when the popup is to be shown; false when it was
  // answered at once (a product without name or price, or the event's show setting "No").
  bool ask(const std::string& event, VdraContextMsg* context);

  // Hands the answer text to the pending question (0 for exactly "Yes", else 1), signals the
  // task and releases the popup's reference. Without a question nothing happens.
  void answer();

  // "Yes"/"Save" and "No"/"Don't Save": with do-not-show-again set (question popups), the choice
  // becomes the event's default; then it is the answer text. The popup then closes and answers.
  void choose(const std::string& choice, bool doNotShowAgain);

  // Check box "Do not show this message again.": the event's show setting "No" when checked,
  // "Yes" when not, saved at once.
  void setDoNotShowAgain(bool checked) { setShow(checked ? "No" : "Yes"); }

  // "Never for this website": adds the question's host to block_websites.lst (a host that is
  // empty or holds a control character is not stored; a file that cannot be written neither)
  // and sets the answer text "No". The popup then closes and answers.
  void blockSite();

  // "Re-capture": the pipeline is to open the plug-in's capture mode; the answer text is "No".
  // The popup then closes and answers.
  void recapture();

  void setDefault(const std::string& text);
  void setShow(const std::string& text);

  const std::string& event() const { return event_; }
  const std::string& answerText() const { return answerText_; }
  const std::string& showText() const { return showText_; }
  // Whether do-not-show-again starts checked: the show setting is not exactly "Yes".
  bool doNotShowAgain() const { return showText_ != "Yes"; }
  VdraContextMsg* context() const { return context_; }

 private:
  VdraContextMsg* context_ = nullptr;  // one reference held until answered
  std::string answerText_;
  std::string defaultText_;
  std::string showText_;
  std::string event_;
};

}  // namespace Vdra
