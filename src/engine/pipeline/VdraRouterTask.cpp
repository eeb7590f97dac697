#include "engine/pipeline/VdraRouterTask.h"

#include <utility>

#include "Transformer/VdraTemplateApplier.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/listener/VdraSocketHelper.h"
#include "platform/core/Memory.h"

namespace Vdra {
namespace {

// The most of a visited page the templates are applied to: 8 MiB, far beyond any shop's page
// and well below the 64 MiB a message may carry, so a hostile page costs the Router thread a
// bounded parse. The page itself is kept whole for everything else.
constexpr std::size_t kParsedPageBytes = 8u << 20;

// A page from this size on leaves a tree of tens of megabytes and more behind it (hundreds for a
// deeply nested one), freed but kept by the C library for later allocations.
constexpr std::size_t kReturnMemoryAfterBytes = 1u << 20;

}  // namespace

int VdraRouterTask::init() {
  contentMgr_ = findPeer("ContentMgr");
  templateMgr_ = findPeer("TemplateMgr");
  userInterface_ = findPeer("UserInterface");
  return 0;
}

bool VdraRouterTask::matchTemplates(VdraContextMsg& context) {
  // Every candidate reads the same page, so it is parsed once.
  VdraHTMLDoc document;
  document.loadHtml(context.pageHtml, kParsedPageBytes);
  for (const std::string& candidate : context.candidateTemplates) {
    if (applyTemplateToDocument(candidate, context, document) && !context.productName.empty() &&
        !context.price.empty()) {
      return true;
    }
  }
  return false;
}

VdraRouterTask::AskOutcome VdraRouterTask::askUser(VdraContextMsg& context, std::int32_t& answer) {
  if (const std::optional<std::int32_t> given = takeAnswer(context)) {
    answer = *given;
    return AskOutcome::Answered;
  }
  if (context.socketHelper != nullptr && context.socketHelper->isPageCurrent(context.pageNumber)) {
    context.replyTo = this;
    if (userInterface_ != nullptr && userInterface_->accept(&context)) return AskOutcome::Pending;
  }
  context.replyTo = nullptr;
  return AskOutcome::NotAsked;
}

void VdraRouterTask::handleEvent(VdraMessage* message) {
  if (message == nullptr || message->kind != MSG_CONTEXT) return;
  handleState(static_cast<VdraContextMsg&>(*message));
}

void VdraRouterTask::handleState(VdraContextMsg& context) {
  switch (context.state) {
    case PAGE_RECEIVED:
      handOn(templateMgr_, &context, MATCH_TEMPLATES);
      return;
    case MATCH_TEMPLATES: {
      // The next state is handled here at once: a post to the Router's own queue could wait for
      // the Router itself.
      const bool parsed = !context.candidateTemplates.empty();
      context.state = parsed && matchTemplates(context) ? ASK_STORE_PRODUCT : ASK_MANUAL_CAPTURE;
      if (parsed) afterParse(context.pageHtml.size());
      handleState(context);
      return;
    }
    case TEMPLATE_RECEIVED:
      handOn(templateMgr_, &context, TEMPLATE_STORED);
      return;
    case ASK_MANUAL_CAPTURE:
      askManualCapture(context);
      return;
    case TEMPLATE_STORED:
      handOn(contentMgr_, &context, PRODUCT_ACCEPTED);
      return;
    case PRODUCT_STORED:
      handOn(contentMgr_, &context, CAPTURE_FINISHED);
      return;
    case ASK_STORE_PRODUCT:
      askStoreProduct(context);
      return;
    default:
      return;
  }
}

// The memory of a big page's tree goes back to the system once the Router falls idle, or after
// the next ordinary page: handing it back after every big page would make the next one fault it
// in again, which costs about as much as its parse.
void VdraRouterTask::afterParse(std::size_t pageBytes) {
  if (pageBytes >= kReturnMemoryAfterBytes) {
    memoryToReturn_ = true;
  } else if (memoryToReturn_) {
    returnMemory();
  }
}

void VdraRouterTask::onIdle() {
  if (memoryToReturn_) returnMemory();
}

void VdraRouterTask::returnMemory() {
  memoryToReturn_ = false;
  platform::returnFreeMemory();
}

void VdraRouterTask::askManualCapture(VdraContextMsg& context) {
  std::int32_t answer = 1;
  if (askUser(context, answer) == AskOutcome::Pending) return;
  if (answer == 0) context.createTemplate = 1;
  releaseAfterQuestion(context);
}

void VdraRouterTask::askStoreProduct(VdraContextMsg& context) {
  std::int32_t answer = 1;
  const AskOutcome outcome = askUser(context, answer);
  if (outcome == AskOutcome::Pending) return;
  // "Re-capture" in the publish popup answers "No" with createTemplate set.
  releaseAfterQuestion(context);
  if (outcome == AskOutcome::Answered && answer == 0) {
    handOn(contentMgr_, &context, PRODUCT_ACCEPTED);
  }
}

// Unlike releaseConnection, which serves contexts that are dropped, this is the end of a question
// the user answered: with createTemplate set it sends the reply that opens the plug-in's bar in
// capture mode (when the page is still the connection's current one).
void VdraRouterTask::releaseAfterQuestion(VdraContextMsg& context) {
  if (VdraSocketHelper* helper = std::exchange(context.socketHelper, nullptr)) {
    helper->release(context.pageNumber, context.createTemplate != 0);
  }
}

}  // namespace Vdra
