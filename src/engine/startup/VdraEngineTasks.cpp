#include "engine/core/VdraTask.h"
#include "engine/listener/VdraCollectorTask.h"
#include "engine/pipeline/VdraContentMgrTask.h"
#include "engine/pipeline/VdraNetworkIfTask.h"
#include "engine/pipeline/VdraRouterTask.h"
#include "engine/pipeline/VdraTemplateMgrTask.h"
#include "engine/pipeline/VdraUITask.h"
#include "engine/search/VdraSearchTask.h"
#include "engine/startup/VdraEngineStartup.h"

namespace Vdra {

// The engine's tasks, created in this order: "Collector", "Router", "ContentMgr",
// "TemplateMgr", "UserInterface", "NetworkInterface", "Search".
void createEngineTasks() {
  VdraTask::create<VdraCollectorTask>();
  VdraTask::create<VdraRouterTask>();
  VdraTask::create<VdraContentMgrTask>();
  VdraTask::create<VdraTemplateMgrTask>();
  VdraTask::create<VdraUITask>();
  VdraTask::create<VdraNetworkIfTask>();
  // Last, so that it becomes the target of the user interface's requests once every task exists.
  VdraTask::create<VdraSearchTask>();
}

}  // namespace Vdra
