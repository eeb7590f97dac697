#pragma once

#include "engine/pipeline/detail/VdraPipelineTask.h"

namespace Vdra {

// Task "NetworkInterface": every service call of the capture (template lookup, template store,
// product store with the image fetch) and the keep-alive ping. Each message is served with the
// session id as it is when the message is taken; without a session the capture stages pass the
// context on without a call.
class VdraNetworkIfTask : public VdraPipelineTask {
 public:
  VdraNetworkIfTask() : VdraPipelineTask("NetworkInterface") {}

  int init() override;

  // The texts that go with a product as its other data.
  static std::string otherData(const VdraContextMsg& context);

 protected:
  void handleEvent(VdraMessage* message) override;

 private:
  void lookUpTemplates(VdraContextMsg& context, const std::string& sessionId);
  void storeTemplate(VdraContextMsg& context, const std::string& sessionId);
  // False when the product lacks a name or price: the context then ends.
  bool storeProduct(VdraContextMsg& context, const std::string& sessionId);
  void ping();

  VdraPipelineTask* contentMgr_ = nullptr;  // peers, looked up by init
  VdraPipelineTask* templateMgr_ = nullptr;
};

}  // namespace Vdra
