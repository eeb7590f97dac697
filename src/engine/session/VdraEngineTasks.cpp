#include "engine/listener/VdraCollectorTask.h"
#include "engine/session/VdraEngineStartup.h"

namespace Vdra {

// The engine's tasks, created in this order: "Collector", "Router", "ContentMgr",
// "TemplateMgr", "UserInterface", "NetworkInterface", "Search".
void createEngineTasks() {
  VdraTask::create<VdraCollectorTask>();
}

}  // namespace Vdra
