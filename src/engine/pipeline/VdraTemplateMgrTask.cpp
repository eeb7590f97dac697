#include "engine/pipeline/VdraTemplateMgrTask.h"

#include "engine/core/VdraContextMsg.h"

namespace Vdra {

int VdraTemplateMgrTask::init() {
  router_ = findPeer("Router");
  networkInterface_ = findPeer("NetworkInterface");
  return 0;
}

void VdraTemplateMgrTask::handleEvent(VdraMessage* message) {
  if (message == nullptr || message->kind != MSG_CONTEXT) return;
  auto& context = static_cast<VdraContextMsg&>(*message);
  switch (context.state) {
    case LOOKUP_TEMPLATES:
      handOn(router_, &context, MATCH_TEMPLATES);
      return;
    case MATCH_TEMPLATES:
      if (context.candidateTemplates.empty()) {
        handOn(networkInterface_, &context, LOOKUP_TEMPLATES);
      } else {
        handOn(router_, &context, MATCH_TEMPLATES);
      }
      return;
    case STORE_TEMPLATE:
      handOn(router_, &context, TEMPLATE_STORED);
      return;
    case TEMPLATE_STORED:
      handOn(networkInterface_, &context, STORE_TEMPLATE);
      return;
    default:
      return;
  }
}

}  // namespace Vdra
