#pragma once

#include <filesystem>
#include <string>

#include "Updater/detail/VdraFileReplace.h"
#include "Updater/detail/VdraUpdaterDesktop.h"

// One run of the updater: fetch the update list, compare versions, fetch and install the
// listed files, offer a restart.
namespace Vdra {

struct UpdateSettings {
  std::string baseUrl;       // the update server's folder; the list and files lie beneath it
  std::string downloadPage;  // where the full installer is offered
  // The raw 32-byte Ed25519 key whose signature the list must carry. Any other value accepts
  // nothing.
  std::string publicKey;
  // Where the installed programs lie (the main program is read and restarted here, and a listed
  // main program or updater is put in place here); the data stays under the install root.
  std::filesystem::path programFolder;
  MoveFile move = moveFile;  // how replaceFile moves files
};

// The text printed when the dialogs cannot be shown.
inline constexpr char kInitFailedLine[] = "Fatal Error: MFC initialization failed\n";

// The program's main routine. Works under the install root (platform::installRoot()). The
// list (vindarafilelisttoupdate.lst) is accepted only with a valid detached signature beside it
// (name + ".sig"), a serial newer than the last list applied and a digest and size for every
// file (Updater/VdraUpdateList.h); a listed file only when it matches them. Returns 1 when a dialog is needed
// and the desktop cannot be opened (after printing kInitFailedLine to standard output), else 0; every other
// failure ends the run silently, with diagnostics on the trace stream. Its message boxes and the restart
// dialog go through the window layer's modal host (platform/ui/ModalHost.h).
int runUpdate(const UpdateSettings& settings, UpdaterDesktop& desktop);

}  // namespace Vdra
