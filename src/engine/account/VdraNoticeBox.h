#pragma once

#include <string>

namespace Vdra {

// Where the account calls show their notices: the user interface implements it with the
// framework's message box (OK button, warning icon, the application's name as title), modal on
// the calling thread; tests record the texts. Called on the GUI thread.
class VdraNoticeBox {
 public:
  virtual ~VdraNoticeBox() = default;
  // Shows `text` and returns when the user has closed the notice.
  virtual void showNotice(const std::string& text) = 0;
};

// Installs `box` (not owned; null removes it) and returns the one installed before.
VdraNoticeBox* setNoticeBox(VdraNoticeBox* box);

// Shows `text` in the installed notice box, or traces it when there is none (the debug trace
// stream).
void showNotice(const std::string& text);

}  // namespace Vdra
