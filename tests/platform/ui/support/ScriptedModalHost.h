#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/ModalHost.h"

namespace testing_support {

// The windows created as children of `parent`, in the order of creation (for scripts that look
// at a dialog's controls or click its buttons).
inline std::vector<platform::ui::Window*> childWindows(const platform::ui::Window& parent) {
  std::vector<platform::ui::Window*> children;
  if (parent.widget() == nullptr) return children;
  for (QWidget* widget : parent.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* window = platform::ui::Window::fromWidget(widget)) children.push_back(window);
  }
  return children;
}

// The child of `parent` with control id `id`, or null.
inline platform::ui::Window* findControl(const platform::ui::Window& parent, int id) {
  return parent.childWithId(id);
}

// The child of `parent` with control id `id` as a T; throws, naming the id, when there is none
// of that kind.
template <typename T>
T& control(const platform::ui::Window& parent, int id) {
  auto* found = dynamic_cast<T*>(findControl(parent, id));
  if (found == nullptr) throw std::runtime_error("no control " + std::to_string(id));
  return *found;
}

// Answers message boxes and modal dialogs without showing anything, and remembers what was
// asked. Installed for its own life:
//   ScriptedModalHost host;
//   host.messageAnswers.push_back(platform::ui::result::kYes);
//   host.dialogScript = [](platform::ui::Dialog& d) { ...; return platform::ui::result::kOk; };
//   host.messageScript = [](const platform::ui::MessageBoxRequest& box) { ... };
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
  // Runs while a message box is open, before it is answered (what reaches the program while the
  // user reads the box).
  std::function<void(const platform::ui::MessageBoxRequest&)> messageScript;
  std::function<int(platform::ui::Dialog&)> dialogScript;
  int dialogsRun = 0;

  int showMessageBox(const platform::ui::MessageBoxRequest& request, platform::ui::Window*) override {
    messages.push_back(request);
    if (messageScript) messageScript(request);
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
