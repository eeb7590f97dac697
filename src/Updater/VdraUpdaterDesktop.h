#pragma once

#include <string>

// What the updater shows on the user's desktop: message boxes, its restart dialog and the
// browser. The program's implementation is Qt (QtUpdaterDesktop.h); tests answer with a fake.
// Used by the updater's single thread.
namespace Vdra {

class VdraRestartMessageBox;

class UpdaterDesktop {
 public:
  virtual ~UpdaterDesktop() = default;

  // Readies the display for dialogs; called before the first dialog of a run. False when no
  // display can be opened.
  virtual bool open() = 0;

  // A modal message box with the information icon and an OK button, owned by the active
  // window when there is one. Blocks until it is closed.
  virtual void showInformation(const std::string& caption, const std::string& text) = 0;

  // Shows `box` modally. Its buttons call box.onRestartNow() or box.onLater(); closing the
  // window counts as "Later". Blocks until one of them has ended the dialog.
  virtual void runModal(VdraRestartMessageBox& box) = 0;

  // Opens `url` in the desktop's web browser without waiting. False when that cannot start.
  virtual bool openInBrowser(const std::string& url) = 0;
};

}  // namespace Vdra
