#pragma once

#include <atomic>

#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraTask.h"
#include "engine/listener/VdraSocketHelper.h"

// Task "Router" for the benchmarks that drive the engine's listener: gives every page back to its
// connection at once and counts the pages. Its task thread counts; the benchmark reads `pages` or
// sleeps in waitFor() (a waiting benchmark thread takes no processor from the code it measures).
class CountingRouter : public Vdra::VdraTask {
 public:
  CountingRouter() : VdraTask("Router") {}
  int init() override { return 0; }
  void processEvent(Vdra::VdraMessage* message) override {
    auto* context = static_cast<Vdra::VdraContextMsg*>(message);
    if (context->socketHelper != nullptr) context->socketHelper->release(context->pageNumber, false);
    pages.fetch_add(1, std::memory_order_release);
    pages.notify_all();
  }
  // Returns once `count` pages were counted.
  void waitFor(int count) {
    for (int seen = pages.load(std::memory_order_acquire); seen < count;
         seen = pages.load(std::memory_order_acquire)) {
      pages.wait(seen, std::memory_order_acquire);
    }
  }
  std::atomic<int> pages{0};
};
