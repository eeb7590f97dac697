// vindaraupdater: one update run, then exit. Takes no arguments.
#include "Updater/VdraUpdateRun.h"
#include "Updater/detail/VdraUpdaterDesktop.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/crypto/Ed25519.h"

int main() {
  Vdra::UpdateSettings settings;
  settings.baseUrl = platform::setting(platform::Setting::UpdateBaseUrl);
  settings.downloadPage = platform::setting(platform::Setting::DownloadPage);
  // Compiled in only: the trust anchor cannot be replaced from outside the program.
  settings.publicKey = platform::fromHex(VINDARA_UPDATE_PUBLIC_KEY).value_or("");
  settings.programFolder = platform::programFolder();
  const auto desktop = Vdra::makeUpdaterDesktop();
  return Vdra::runUpdate(settings, *desktop);
}
