#include "engine/pipeline/VdraContentMgrTask.h"

#include <filesystem>
#include <system_error>

#include "engine/core/VdraContextMsg.h"
#include "platform/core/Paths.h"

namespace Vdra {

int VdraContentMgrTask::init() {
  router_ = findPeer("Router");
  userInterface_ = findPeer("UserInterface");
  networkInterface_ = findPeer("NetworkInterface");
  std::error_code ignored;
  std::filesystem::create_directories(platform::mapPath("C:\\Program Files\\Vindara\\data\\xml"), ignored);
  return 0;
}

bool VdraContentMgrTask::askUser(VdraContextMsg& context) {
  if (takeAnswer(context)) return true;
  context.replyTo = this;
  handOn(userInterface_, &context, context.state);
  return false;
}

void VdraContentMgrTask::handleEvent(VdraMessage* message) {
  if (message == nullptr || message->kind != MSG_CONTEXT) return;
  auto& context = static_cast<VdraContextMsg&>(*message);
  switch (context.state) {
    case STORE_PRODUCT:
      handOn(router_, &context, PRODUCT_STORED);
      return;
    case PRODUCT_ACCEPTED:
      handOn(networkInterface_, &context, STORE_PRODUCT);
      return;
    case CAPTURE_FINISHED:
      askUser(context);
      return;
    default:
      return;
  }
}

}  // namespace Vdra
