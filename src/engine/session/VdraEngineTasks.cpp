#include "engine/session/VdraEngineStartup.h"

namespace Vdra {

// The engine's tasks, created in this order: "Collector", "Router", "ContentMgr",
// "TemplateMgr", "UserInterface", "NetworkInterface", "Search".
void createEngineTasks() {}

}  // namespace Vdra
