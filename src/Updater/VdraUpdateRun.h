#pragma once

#include <string>

#include "Updater/VdraFileReplace.h"
#include "Updater/VdraUpdaterDesktop.h"

// One run of the updater: fetch the update list, compare versions, fetch and install the
// listed files, offer a restart.
namespace Vdra {

struct UpdateSettings {
  std::string baseUrl;       // the update server's folder; the list and files lie beneath it
  std::string downloadPage;  // where the full installer is offered
  // The raw 32-byte Ed25519 key whose signatures the list and every file must carry. Any
  // other value accepts nothing.
  std::string publicKey;
  MoveFile move = moveFile;  // how replaceFile moves files
};

// The text printed when the dialogs cannot be shown.
inline constexpr char kInitFailedLine[] = "Fatal Error: MFC initialization failed\n";

// The program's main routine. Works under the install root (platform::installRoot()). The
// list (vindarafilelisttoupdate.lst) and each listed file are accepted only with a valid
// detached signature beside them (name + ".sig"). Returns 1 when a dialog is needed and the
// desktop cannot be opened (after printing kInitFailedLine to standard output), else 0; every
// other failure ends the run silently, with diagnostics on the trace stream. Its message boxes
// and the restart dialog go through the window layer's modal host (platform/ui/ModalHost.h).
int runUpdate(const UpdateSettings& settings, UpdaterDesktop& desktop);

}  // namespace Vdra
