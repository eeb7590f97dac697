#pragma once

#include "engine/pipeline/detail/VdraPipelineTask.h"

namespace Vdra {

// Task "Router": decides where a capture context goes next, tries the candidate templates on the
// page, asks the user through the UserInterface task and, after a "Yes" to hand capture or a
// "Re-capture" of a fitting page's product, sends the reply to the plug-in. Its handlers run on
// its own thread.
class VdraRouterTask : public VdraPipelineTask {
 public:
  enum class AskOutcome { Answered, Pending, NotAsked };

  VdraRouterTask() : VdraPipelineTask("Router") {}

  int init() override;
  void onIdle() override;

  // True at the first candidate template that applies and yields both a product name and a
  // price; the context then holds that template's values.
  static bool matchTemplates(VdraContextMsg& context);

  // Consumes an answer that came back (Answered, `answer` set), or hands the question to the
  // UserInterface task (Pending) when the page is still the connection's current one, or
  // neither (NotAsked: page stale or connection gone).
  AskOutcome askUser(VdraContextMsg& context, std::int32_t& answer);

 protected:
  void handleEvent(VdraMessage* message) override;

 private:
  void handleState(VdraContextMsg& context);
  // After a page was parsed for its templates: notes or hands back the memory its tree left.
  void afterParse(std::size_t pageBytes);
  void returnMemory();
  void askManualCapture(VdraContextMsg& context);
  void askStoreProduct(VdraContextMsg& context);
  // Gives the connection reference back once a question is over, with the reply when the user
  // asked to capture by hand.
  static void releaseAfterQuestion(VdraContextMsg& context);

  VdraPipelineTask* contentMgr_ = nullptr;  // peers, looked up by init
  VdraPipelineTask* templateMgr_ = nullptr;
  VdraPipelineTask* userInterface_ = nullptr;
  bool memoryToReturn_ = false;  // a big page's tree was freed since (Router thread only)
};

}  // namespace Vdra
