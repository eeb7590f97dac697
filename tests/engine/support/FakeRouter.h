#pragma once

// A recording Router task for tests that run the engine's listener: it keeps every capture
// context it is given and gives the connection references back on request, as the real Router
// does after asking the user.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraTask.h"

namespace engine_test {

using namespace std::chrono_literals;

// Task "Router" that keeps every capture context it is given. Gives back the connection
// references and the contexts it still holds when destroyed.
class FakeRouter : public Vdra::VdraTask {
 public:
  FakeRouter() : VdraTask("Router") {}
  ~FakeRouter() override;

  int init() override { return 0; }
  void processEvent(Vdra::VdraMessage* message) override;

  // Waits until `count` contexts arrived in all; false on time-out.
  bool waitForContexts(std::size_t count, std::chrono::milliseconds timeout = 10s);
  // The context that arrived `index`-th (kept by the router).
  Vdra::VdraContextMsg* context(std::size_t index);
  std::size_t received();

  // Gives the context's connection reference back as the real Router does.
  void giveBack(std::size_t index, bool sendReply);

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Vdra::VdraContextMsg*> contexts_;  // each holds a reference; guarded by mutex_
};

}  // namespace engine_test
