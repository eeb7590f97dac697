#include "engine/pipeline/VdraNetworkIfTask.h"

#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/core/VdraWindowSide.h"
#include "engine/fetch/VdraWinHttp.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraSession.h"
#include "vindaraws/VdraServiceClient.h"

namespace Vdra {

int VdraNetworkIfTask::init() {
  contentMgr_ = findPeer("ContentMgr");
  templateMgr_ = findPeer("TemplateMgr");
  return 0;
}

std::string VdraNetworkIfTask::otherData(const VdraContextMsg& context) {
  return "tax=" + context.tax + ";" + "shipping=" + context.shipping + ";" + "coupon=" + context.coupon +
         ";" + "discount=" + context.discount + ";" + "other=" + context.other;
}

void VdraNetworkIfTask::handleEvent(VdraMessage* message) {
  if (message == nullptr) return;
  if (message->kind == MSG_NET_TIMER) {
    if (static_cast<VdraNetTimerMsg*>(message)->code == PING) ping();
    return;
  }
  if (message->kind != MSG_CONTEXT) return;
  auto& context = static_cast<VdraContextMsg&>(*message);
  const std::string sessionId = copySessionId();
  switch (context.state) {
    case LOOKUP_TEMPLATES:
      lookUpTemplates(context, sessionId);
      handOn(templateMgr_, &context, LOOKUP_TEMPLATES);
      return;
    case STORE_TEMPLATE:
      storeTemplate(context, sessionId);
      handOn(templateMgr_, &context, STORE_TEMPLATE);
      return;
    case STORE_PRODUCT:
      if (storeProduct(context, sessionId)) handOn(contentMgr_, &context, STORE_PRODUCT);
      return;
    default:
      return;
  }
}

void VdraNetworkIfTask::lookUpTemplates(VdraContextMsg& context, const std::string& sessionId) {
  if (sessionId.empty()) return;
  context.candidateTemplates.clear();
  for (auto& found : VdraServiceClient::getTemplateByURL(sessionId, context.siteAddress)) {
    context.candidateTemplates.push_back(std::move(found.urlTmpl));
  }
}

void VdraNetworkIfTask::storeTemplate(VdraContextMsg& context, const std::string& sessionId) {
  if (sessionId.empty() || context.candidateTemplates.empty()) return;
  VdraServiceClient::AddURLTemplate(context.siteAddress, sessionId, context.candidateTemplates.front());
}

bool VdraNetworkIfTask::storeProduct(VdraContextMsg& context, const std::string& sessionId) {
  if (sessionId.empty()) return true;
  if (context.productName.empty() || context.price.empty()) return false;
  std::string image;
  if (!context.imageUrl.empty()) {
    VdraWinHttp fetcher;
    if (auto request = fetcher.openRequest(context.imageUrl)) fetcher.readResponse(*request, image);
  }
  VdraServiceClient::AddProdData(context.productName, context.description, context.pageUrl, context.price,
                                 sessionId, context.extractedText, image, context.review, otherData(context),
                                 "", context.tags, context.imageUrl);
  return true;
}

void VdraNetworkIfTask::ping() {
  const std::string response = VdraServiceClient::vindping(copySessionId());
  if (VdraWindowSide* window = mainWindow.load()) {
    window->post(WM_PING_RESULT, response == "ok" ? 0 : 1, 0);
  }
}

}  // namespace Vdra
