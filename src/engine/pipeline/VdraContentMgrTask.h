#pragma once

#include "engine/pipeline/detail/VdraPipelineTask.h"

namespace Vdra {

// Task "ContentMgr": the content stages. Sends an accepted product to the store, reports the
// stored product to the Router and makes the last round trip through the UserInterface task.
// Its init creates the data/xml folder.
class VdraContentMgrTask : public VdraPipelineTask {
 public:
  VdraContentMgrTask() : VdraPipelineTask("ContentMgr") {}

  int init() override;

  // The final round trip: true when the answer is back (the context ends), false when the
  // context went to the UserInterface task.
  bool askUser(VdraContextMsg& context);

 protected:
  void handleEvent(VdraMessage* message) override;

 private:
  VdraPipelineTask* router_ = nullptr;  // peers, looked up by init
  VdraPipelineTask* userInterface_ = nullptr;
  VdraPipelineTask* networkInterface_ = nullptr;
};

}  // namespace Vdra
