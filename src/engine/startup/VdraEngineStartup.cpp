#include "engine/startup/VdraEngineStartup.h"

#include "Util/DefaultFiles.h"
#include "engine/core/VdraTask.h"
#include "engine/core/VdraWindowSide.h"
#include "engine/core/VdraEngineGlobals.h"
#include "vindaraws/VdraProxySettings.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"

namespace Vdra {

void loadProxySettings(const std::filesystem::path& file) { setProxySettings(readProxyConfig(file)); }

bool startUpdater() {
  return platform::spawnDetached(platform::siblingProgram(platform::kUpdaterProgramName), {});
}

void startEngine() {
  util::layDefaultFiles();
  loadProxySettings(platform::mapPath("c:\\Program Files\\vindara\\data\\proxy_config.ini"));
  startUpdater();
  createEngineTasks();
  VdraTask::startAll();
}

void shutdownEngine() {
  // A task may be waiting in a blocking hand-over to the window (a search from the plug-in);
  // release it first, or stopping would wait on a window that is itself stopping.
  if (VdraWindowSide* window = mainWindow.load()) window->beginShutDown();
  VdraTask::stopAll();
  VdraTask::deleteAll();
}

}  // namespace Vdra
