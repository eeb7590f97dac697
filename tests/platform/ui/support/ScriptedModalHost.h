#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/ModalHost.h"

namespace testing_support {

// Answers message boxes and modal dialogs without showing anything, and remembers what was
// asked. Installed for its own life:
//   ScriptedModalHost host;
//   host.messageAnswers.push_back(platform::ui::result::kYes);
//   host.dialogScript = [](platform::ui::Dialog& d) { ...; return platform::ui::result::kOk; };
// A message box without a queued answer gets the code of its first button; a dialog without a
// script is cancelled. A script may instead end the dialog itself (its code then counts).
class ScriptedModalHost final : public platform::ui::ModalHost {
 public:
  ScriptedModalHost() : previous_(platform::ui::setModalHost(this)) {}
  ~ScriptedModalHost() override { platform::ui::setModalHost(previous_); }
  ScriptedModalHost(const ScriptedModalHost&) = delete;
  ScriptedModalHost& operator=(const ScriptedModalHost&) = delete;

  std::vector<platform::ui::MessageBoxRequest> messages;
  std::deque<int> messageAnswers;
  std::function<int(platform::ui::Dialog&)> dialogScript;
  int dialogsRun = 0;

  int showMessageBox(const platform::ui::MessageBoxRequest& request, platform::ui::Window*) override {
    messages.push_back(request);
    if (!messageAnswers.empty()) {
      const int answer = messageAnswers.front();
      messageAnswers.pop_front();
      return answer;
    }
    using platform::ui::MessageButtons;
    switch (request.buttons) {
      case MessageButtons::YesNo:
      case MessageButtons::YesNoCancel:
        return platform::ui::result::kYes;
      case MessageButtons::RetryCancel:
        return platform::ui::result::kRetry;
      default:
        return platform::ui::result::kOk;
    }
  }

  int runDialog(platform::ui::Dialog& dialog) override {
    ++dialogsRun;
    if (!dialog.prepare()) return platform::ui::result::kCancel;
    if (dialog.ended()) return dialog.resultCode();
    const int code = dialogScript ? dialogScript(dialog) : platform::ui::result::kCancel;
    return dialog.ended() ? dialog.resultCode() : code;
  }

 private:
  platform::ui::ModalHost* previous_;
};

}  // namespace testing_support
