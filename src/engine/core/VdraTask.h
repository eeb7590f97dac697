#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/detail/VdraTaskQueue.h"

namespace Vdra {

class VdraMessage;

// A named engine task: one bounded queue and one thread that hands each queued message to
// processEvent, one at a time, in queue order. Tasks find each other by name in a process-wide
// registry and talk only by posting reference-counted messages.
//
// Lifecycle: constructed (registered) -> startAll (init of every task, then one thread each)
// -> stopAll (queues closed, stop called, every thread ended) -> deleteAll.
class VdraTask {
 public:
  static constexpr std::size_t kQueueCapacity = 10;

  // Registers the task under `name`. Throws the text "Duplicate task" (a const char*) when a
  // task of that name exists; the registry is then unchanged.
  explicit VdraTask(std::string name, std::size_t capacity = kQueueCapacity);
  // Unregisters the task when it is still registered.
  virtual ~VdraTask();
  VdraTask(const VdraTask&) = delete;
  VdraTask& operator=(const VdraTask&) = delete;

  // Runs on the task's own thread for each message taken (null when a null message was posted).
  // An exception that escapes it is traced and the task goes on with its next message; for a
  // null message (the start of a task's own loop) processEvent is entered again.
  virtual void processEvent(VdraMessage* message) = 0;
  // Runs once from startAll before any task thread starts; peers are looked up here.
  virtual int init() = 0;
  // Runs from stopAll after the task's queue was closed; ends a processEvent that loops.
  virtual int stop() { return 0; }
  // Runs on the task's own thread each time its queue has stayed empty for the get time-out
  // (5 s): for work that waits for a quiet moment.
  virtual void onIdle() {}

  // Queues `message` (which may be null) with a reference of its own, waiting while the queue is
  // full. Returns 1, or 0 (the reference given back) when the queue is closed.
  int post(VdraMessage* message);

  const std::string& name() const { return name_; }
  VdraTaskQueue& queue() { return queue_; }

  // Creates a task that the registry owns until deleteAll. Throws as the constructor does.
  template <typename T, typename... Args>
  static T* create(Args&&... args) {
    auto task = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = task.get();
    adopt(std::move(task));
    return raw;
  }

  // The registered task of that name, or null.
  static VdraTask* find(const std::string& name);

  // Calls init of every registered task in name order, then starts one thread per task.
  static void startAll();
  // Closes every queue and calls every stop in name order, then waits until every task thread
  // has ended.
  static void stopAll();
  // Destroys the tasks the registry owns, in name order, and empties the registry.
  static void deleteAll();

 private:
  static void adopt(std::unique_ptr<VdraTask> task);
  static void threadMain(VdraTask* task);
  void runLoop();
  void traceFailure(const char* what) const;

  std::string name_;
  VdraTaskQueue queue_;
  std::thread thread_;  // started by startAll, joined by stopAll
};

}  // namespace Vdra
