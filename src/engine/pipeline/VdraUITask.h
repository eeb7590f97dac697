#pragma once

#include <mutex>

#include "engine/pipeline/detail/VdraPipelineTask.h"

namespace Vdra {

// Task "UserInterface": hands a capture question to the main window and waits for the answer,
// then returns the context to the task that asked (its replyTo).
//
// The GUI side's protocol: the window receives the question with wParam = the context, which
// holds one reference for the GUI side. When the user answers (or the popup closes by itself),
// the GUI locks the context's answerMutex, stores 0 for "Yes" and 1 for anything else in
// `answer`, signals answerCond, unlocks and releases its reference.
//
// An open question is answered 1 ("No") when the engine stops, so stopping never waits on the
// user; a question that cannot be handed to the window is answered 1 at once.
class VdraUITask : public VdraPipelineTask {
 public:
  VdraUITask() : VdraPipelineTask("UserInterface") {}

  int init() override { return 0; }
  // Answers the open question 1 and makes later questions answer 1 without asking.
  int stop() override;

  // Posts `message` with the context to the main window and waits for the answer; 1 when the
  // question could not be handed over or the engine is stopping.
  std::int32_t askGui(unsigned message, VdraContextMsg& context);

 protected:
  void handleEvent(VdraMessage* message) override;

 private:
  platform::Mutex openMutex_;                              // taken before any context's answerMutex
  VdraContextMsg* open_ GUARDED_BY(openMutex_) = nullptr;  // the question being asked
  bool stopping_ GUARDED_BY(openMutex_) = false;
};

}  // namespace Vdra
