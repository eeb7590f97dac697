#pragma once

#include <memory>

#include "engine/core/VdraTask.h"
#include "engine/listener/VdHandler.h"

namespace Vdra {

// Task "Collector": runs the plug-in listener. Its init creates the listener (ending the process
// when the port cannot be bound) and posts itself a null message; processing that message runs
// the socket loop on the task's thread until stop().
class VdraCollectorTask : public VdraTask {
 public:
  VdraCollectorTask() : VdraTask("Collector") {}

  int init() override;
  void processEvent(VdraMessage* message) override;
  int stop() override;

  // The listener; null before init. For the engine's own tests and measurements.
  VdHandler* handler() const { return handler_.get(); }

 private:
  std::unique_ptr<VdHandler> handler_;  // created by init, before the task's thread starts
};

}  // namespace Vdra
