#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/VdraTask.h"

namespace Vdra {

class VdraContextMsg;

// Base of the five capture tasks. Their hand-overs among each other never wait: the capture
// stages post to each other in both directions (Router and TemplateMgr, Router and UserInterface,
// ContentMgr and NetworkInterface, ...), so a post that waited on a full queue could wait on a
// task that itself waits on the poster. A hand-over goes into the target's queue when it has
// room and otherwise into the target's overflow list, which the target's thread moves into its
// queue, in order, as room comes free. Posts from outside the pipeline (the listener, the main
// frame's timer) keep the queue's ordinary waiting post.
class VdraPipelineTask : public VdraTask {
 public:
  // Contexts still queued when the task stops give their connection reference back.
  explicit VdraPipelineTask(std::string name);
  ~VdraPipelineTask() override;

  // Adds a reference to `context` and queues it without waiting. Returns false (the reference
  // given back) once the task has stopped. Any thread.
  bool accept(VdraContextMsg* context);

  // Gives the overflow list's references (and their contexts' connection references) back. Runs from stopAll
  // after the queue was closed; tasks that override it call it.
  int stop() override;

  // Drains the overflow list into the queue, then hands the message to handleEvent.
  void processEvent(VdraMessage* message) final;

 protected:
  virtual void handleEvent(VdraMessage* message) = 0;

  // Sets the context's state and hands it to `target` (looked up in init). When the target is
  // missing or stopped, the context ends here: its connection reference is given back.
  void handOn(VdraPipelineTask* target, VdraContextMsg* context, std::int32_t state);

  // Looks a pipeline task up by name; null (with a trace line) when there is none.
  static VdraPipelineTask* findPeer(const std::string& name);

 private:
  void drainOverflow() EXCLUDES(overflowMutex_);

  platform::Mutex overflowMutex_;
  std::deque<VdraMessage*> overflow_ GUARDED_BY(overflowMutex_);  // one reference each
  bool stopped_ GUARDED_BY(overflowMutex_) = false;
};

// Gives the context's connection reference back (once) without a reply.
void releaseConnection(VdraContextMsg& context);

// Under the context's answerMutex: when the user's answer is back, consumes it (marker cleared,
// replyTo cleared) and returns it; otherwise clears the marker and the answer for a new question
// and returns nothing.
std::optional<std::int32_t> takeAnswer(VdraContextMsg& context);

}  // namespace Vdra
