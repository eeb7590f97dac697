#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Static.h"

// The dialog at the end of an update run that offers to restart the main program.
namespace Vdra {

// Which program the restart ends and starts again.
struct RestartTarget {
  std::string processName = "Vindara.exe";
  std::filesystem::path program;                   // started again by this absolute path
  std::vector<std::filesystem::path> executables;  // a process is ended only if it runs one of these
};

// The restart dialog: its texts, its two buttons and what they do. Run with doModal(); its
// notices go through the window layer's messageBox. One object per showing, on the updater's
// (GUI) thread.
class VdraRestartMessageBox : public platform::ui::Dialog {
 public:
  static constexpr int kResourceId = 101;
  static constexpr int kRestartButtonId = 1000;
  static constexpr int kLaterButtonId =
      platform::ui::result::kCancel;  // 2: Escape and the close box are "Later"
  static constexpr int kOkResult = platform::ui::result::kOk;
  static constexpr int kWidthUnits = 278;  // dialog units
  static constexpr int kHeightUnits = 175;
  static constexpr const char* kFontFamily = "Verdana";
  static constexpr int kFontPoints = 8;
  static constexpr const char* kCaption = "vindara update";
  static constexpr std::array<const char*, 5> kTexts = {
      "vindara has installed and verified an important update.",
      "vindara has been updated to a newer version. New features that have been installed may not be "
      "available until all open browser instances are closed and restarted",
      "click Restart vindara now to install the update now. ",
      "click Later to close this dialog and continue working. Vindara",
      "will install the update the next time it starts.",
  };
  static constexpr const char* kRestartButtonText = "Restart vindara now";
  static constexpr const char* kLaterButtonText = "Later";
  static constexpr const char* kMessageCaption = "vindaraupdater";
  static constexpr const char* kNotRestartedText = "vindara could not be restarted";
  static constexpr const char* kLaterText = "The update will be installed the next time vindara starts";

  explicit VdraRestartMessageBox(RestartTarget target);

  // doModal() (from Dialog) returns kOkResult after "Restart vindara now", kLaterButtonId after
  // "Later".

 protected:
  bool onInitDialog() override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;
  // "Later", Escape and the close box: tells the user when the update takes effect.
  void onCancel() override;

 private:
  // "Restart vindara now": ends the running main program and, once it has ended, starts it
  // again; tells the user when the start fails. Then ends the dialog.
  void onRestartNow();

  RestartTarget target_;
  std::array<platform::ui::Static, kTexts.size()> texts_;
  platform::ui::Button restart_;
  platform::ui::Button later_;
};

}  // namespace Vdra
