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

// The installed notice box, or null. Without one a notice goes to the debug trace stream.
VdraNoticeBox* noticeBox();
// Installs `box` (not owned; null removes it) and returns the one installed before.
VdraNoticeBox* setNoticeBox(VdraNoticeBox* box);

// Shows `text` in the installed notice box, or traces it when there is none.
void showNotice(const std::string& text);

}  // namespace Vdra
