#pragma once

#include <string>

// Message boxes and modal dialogs, behind one interface so that tests can answer them without a
// display.
//
// How to use it:
//   - A notice or question: `int answer = messageBox("Password reset successful.", "vindara");`
//     or with buttons and an icon: `messageBox(text, caption, MessageButtons::YesNo,
//     MessageIcon::Question) == result::kYes`.
//   - A modal dialog: derive from Dialog (Dialog.h), create its controls in onInitDialog(), end it
//     with endDialog(code) from a handler; `int code = dialog.doModal();`.
// Both return one of the result codes below and block the GUI thread's caller until answered
// (the toolkit keeps handling events meanwhile). Call them on the GUI thread only.
//
// Who answers is the current ModalHost: the desktop's (real windows) unless a test has installed
// its own with setModalHost(); tests/platform/ui/support has a scripted one.
namespace platform::ui {

class Window;
class Dialog;
class Bitmap;  // platform/draw/Bitmap.h

// Result codes of message boxes and dialogs (the desktop platform's numbers).
namespace result {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kAbort = 3;
inline constexpr int kRetry = 4;
inline constexpr int kIgnore = 5;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace result

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
};

class ModalHost {
 public:
  virtual ~ModalHost() = default;
  // Shows the message box (owned by `owner` when given, kept above it) and returns the code of
  // the button chosen. Closing the box without a button gives kCancel when there is a Cancel
  // button, kNo for Yes/No and kOk for OK alone.
  virtual int showMessageBox(const MessageBoxRequest& request, Window* owner) = 0;
  // Runs `dialog` modally: prepares it (Dialog::prepare) and returns the code it ended with.
  virtual int runDialog(Dialog& dialog) = 0;
};

// The host in use.
ModalHost& modalHost();
// Installs `host` (null: the desktop's again) and returns the one installed before.
ModalHost* setModalHost(ModalHost* host);

// The icon the desktop's message boxes show for `icon`, one bitmap pixel a screen pixel (so its
// width is the desktop's icon width); null for None or when the style has none.
Bitmap messageBoxIcon(MessageIcon icon);

// A message box through the current host.
int messageBox(const std::string& text, const std::string& caption = {},
               MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::None,
               Window* owner = nullptr);

}  // namespace platform::ui
