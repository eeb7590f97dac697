#pragma once

#include <memory>
#include <string>

// What the updater needs of the user's desktop besides its dialogs (which go through the
// window layer's modal host): the display and the browser. Tests answer with a fake. Used by
// the updater's single thread.
namespace Vdra {

class UpdaterDesktop {
 public:
  virtual ~UpdaterDesktop() = default;

  // Readies the display for dialogs; called before the first dialog of a run. False when no
  // display can be opened.
  virtual bool open() = 0;

  // Opens `url` in the desktop's web browser without waiting. False when that cannot start.
  virtual bool openInBrowser(const std::string& url) = 0;
};

// The program's desktop: the application object is created on the first open(), and only when
// a display answers, so a run that shows no dialog never starts the toolkit and one without a
// display fails cleanly instead of being ended by the toolkit.
std::unique_ptr<UpdaterDesktop> makeUpdaterDesktop();

}  // namespace Vdra
