// Messages per second from a posting thread through a task's queue to its processEvent, beside a
// plain mutex-and-condition-variable queue moving the same number of items between two threads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/VdraMessage.h"
#include "engine/core/VdraTask.h"

namespace {

class CountingTask : public Vdra::VdraTask {
 public:
  CountingTask() : VdraTask("BenchTask") {}
  int init() override { return 0; }
  void processEvent(Vdra::VdraMessage*) override { processed.fetch_add(1, std::memory_order_release); }
  std::atomic<long> processed{0};
};

void BM_TaskPost(benchmark::State& state) {
  auto* task = Vdra::VdraTask::create<CountingTask>();
  Vdra::VdraTask::startAll();
  long posted = 0;
  for (auto _ : state) {
    Vdra::VdraMsgPtr message(new Vdra::VdraNetTimerMsg(Vdra::PING));
    task->post(message.get());
    ++posted;
  }
  while (task->processed.load(std::memory_order_acquire) < posted) std::this_thread::yield();
  state.SetItemsProcessed(posted);
  Vdra::VdraTask::stopAll();
  Vdra::VdraTask::deleteAll();
}
BENCHMARK(BM_TaskPost)->UseRealTime();

// The baseline: a bounded queue of the same capacity, one producer, one consumer.
class PlainQueue {
 public:
  void put(int* item) {
    std::unique_lock lock(mutex_);
    notFull_.wait(lock, [this] { return items_.size() < 10; });
    items_.push_back(item);
    notEmpty_.notify_one();
  }
  int* get() {
    std::unique_lock lock(mutex_);
    notEmpty_.wait(lock, [this] { return !items_.empty(); });
    int* item = items_.front();
    items_.pop_front();
    notFull_.notify_one();
    return item;
  }

 private:
  std::mutex mutex_;
  std::condition_variable notFull_, notEmpty_;
  std::deque<int*> items_;
};

void BM_PlainQueue(benchmark::State& state) {
  PlainQueue queue;
  std::atomic<long> processed{0};
  int stopValue = 0;
  std::thread consumer([&] {
    while (queue.get() != &stopValue) processed.fetch_add(1, std::memory_order_release);
  });
  long posted = 0;
  int item = 0;
  for (auto _ : state) {
    queue.put(&item);
    ++posted;
  }
  queue.put(&stopValue);
  consumer.join();
  state.SetItemsProcessed(posted);
}
BENCHMARK(BM_PlainQueue)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
