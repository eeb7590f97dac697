#pragma once

#include "engine/pipeline/detail/VdraPipelineTask.h"

namespace Vdra {

// Task "TemplateMgr": the template stages. Sends a page without candidate templates to the
// lookup and a hand-made template to the store, and returns both to the Router.
class VdraTemplateMgrTask : public VdraPipelineTask {
 public:
  VdraTemplateMgrTask() : VdraPipelineTask("TemplateMgr") {}

  int init() override;

 protected:
  void handleEvent(VdraMessage* message) override;

 private:
  VdraPipelineTask* router_ = nullptr;  // peers, looked up by init
  VdraPipelineTask* networkInterface_ = nullptr;
};

}  // namespace Vdra
