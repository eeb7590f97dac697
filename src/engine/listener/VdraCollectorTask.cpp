#include "engine/listener/VdraCollectorTask.h"

namespace Vdra {

int VdraCollectorTask::init() {
  handler_ = std::make_unique<VdHandler>(VdraTask::find("Router"));
  createDetectorListener(*handler_);
  post(nullptr);
  return 0;
}

void VdraCollectorTask::processEvent(VdraMessage*) {
  if (handler_) handler_->runLoop();
}

int VdraCollectorTask::stop() {
  if (handler_) handler_->requestStop();
  return 0;
}

}  // namespace Vdra
