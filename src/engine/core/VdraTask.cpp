#include "engine/core/VdraTask.h"

#include <chrono>
#include <exception>
#include <map>
#include <system_error>
#include <vector>

#include "engine/core/VdraMessage.h"
#include "platform/core/Mutex.h"
#include "platform/core/Trace.h"

namespace Vdra {
namespace {

// The process-wide task registry.
struct Registry {
  platform::Mutex mutex;
  platform::ConditionVariable threadEnded;  // signalled as runningThreads drops
  std::map<std::string, VdraTask*> tasks GUARDED_BY(mutex);
  std::map<VdraTask*, std::unique_ptr<VdraTask>> owned GUARDED_BY(mutex);
  int runningThreads GUARDED_BY(mutex) = 0;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

std::vector<VdraTask*> registeredTasks() {
  Registry& r = registry();
  platform::MutexLock lock(r.mutex);
  std::vector<VdraTask*> tasks;
  for (const auto& entry : r.tasks) tasks.push_back(entry.second);
  return tasks;
}

constexpr std::chrono::milliseconds kGetTimeout{5000};
constexpr std::chrono::milliseconds kRetryPause{100};

}  // namespace

VdraTask::VdraTask(std::string name, std::size_t capacity) : name_(std::move(name)), queue_(capacity) {
  queue_.setName(name_ + "_TaskQueue");
  queue_.setReleaseHook([](VdraMessage* message) {
    if (message != nullptr) message->release();
  });
  Registry& r = registry();
  platform::MutexLock lock(r.mutex);
  if (!r.tasks.try_emplace(name_, this).second) throw "Duplicate task";
}

VdraTask::~VdraTask() {
  queue_.close();
  if (thread_.joinable()) thread_.join();
  Registry& r = registry();
  platform::MutexLock lock(r.mutex);
  const auto it = r.tasks.find(name_);
  if (it != r.tasks.end() && it->second == this) r.tasks.erase(it);
}

int VdraTask::post(VdraMessage* message) {
  if (message != nullptr) message->addRef();
  const int placed = queue_.put(message);
  if (placed == 0 && message != nullptr) message->release();
  return placed;
}

VdraTask* VdraTask::find(const std::string& name) {
  Registry& r = registry();
  platform::MutexLock lock(r.mutex);
  const auto it = r.tasks.find(name);
  return it == r.tasks.end() ? nullptr : it->second;
}

void VdraTask::adopt(std::unique_ptr<VdraTask> task) {
  Registry& r = registry();
  platform::MutexLock lock(r.mutex);
  VdraTask* raw = task.get();
  r.owned.emplace(raw, std::move(task));
}

void VdraTask::startAll() {
  const std::vector<VdraTask*> tasks = registeredTasks();
  for (VdraTask* task : tasks) task->init();
  Registry& r = registry();
  for (VdraTask* task : tasks) {
    if (task->thread_.joinable()) continue;
    // Counted before the thread exists, so stopAll cannot miss a thread that is starting.
    {
      platform::MutexLock lock(r.mutex);
      ++r.runningThreads;
    }
    try {
      task->thread_ = std::thread(&VdraTask::threadMain, task);
    } catch (const std::system_error& error) {
      platform::tracef("VdraTask::startAll: %s: thread not started: %s\n", task->name_.c_str(), error.what());
      platform::MutexLock lock(r.mutex);
      --r.runningThreads;
      r.threadEnded.notify_all();
    }
  }
}

void VdraTask::stopAll() {
  const std::vector<VdraTask*> tasks = registeredTasks();
  for (VdraTask* task : tasks) {
    task->queue_.close();
    task->stop();
  }
  Registry& r = registry();
  {
    platform::MutexLock lock(r.mutex);
    while (r.runningThreads != 0) r.threadEnded.wait(lock);
  }
  for (VdraTask* task : tasks) {
    if (task->thread_.joinable()) task->thread_.join();
  }
}

void VdraTask::deleteAll() {
  Registry& r = registry();
  std::vector<std::unique_ptr<VdraTask>> doomed;
  {
    platform::MutexLock lock(r.mutex);
    for (const auto& [name, task] : r.tasks) {
      auto owned = r.owned.find(task);
      if (owned != r.owned.end()) {
        doomed.push_back(std::move(owned->second));
        r.owned.erase(owned);
      }
    }
    r.tasks.clear();
  }
  doomed.clear();  // destroyed in name order, outside the registry's lock
}

void VdraTask::threadMain(VdraTask* task) {
  task->runLoop();
  Registry& r = registry();
  platform::MutexLock lock(r.mutex);
  --r.runningThreads;
  r.threadEnded.notify_all();
}

void VdraTask::runLoop() {
  while (!queue_.isClosed()) {
    std::optional<VdraMessage*> entry = queue_.get(kGetTimeout);
    if (!entry) {
      if (!queue_.isClosed()) onIdle();
      continue;
    }
    VdraMsgPtr held(*entry);  // takes over the reference that post() added
    // A null message starts a task's long-running loop (the listener's socket loop). When that
    // loop fails with an exception it is entered again, after a pause, until the task stops.
    bool again = true;
    while (again) {
      again = false;
      try {
        processEvent(held.get());
      } catch (const std::exception& error) {
        traceFailure(error.what());
        again = held.get() == nullptr;
      } catch (const char* text) {
        traceFailure(text);
        again = held.get() == nullptr;
      } catch (...) {
        traceFailure("unknown exception");
        again = held.get() == nullptr;
      }
      if (again) {
        std::this_thread::sleep_for(kRetryPause);
        again = !queue_.isClosed();
      }
    }
  }
}

void VdraTask::traceFailure(const char* what) const {
  platform::tracef("VdraTask::threadMain: %s: processEvent failed: %s\n", name_.c_str(), what);
}

}  // namespace Vdra
