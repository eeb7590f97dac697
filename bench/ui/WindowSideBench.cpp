// Task-thread messages to the main window: posts through the window side to the frame's handler
// and blocking sends through it to the active view, beside a bare QCoreApplication::postEvent and
// a blocking queued QMetaObject::invokeMethod in the same program. 1000 messages per iteration.
// Compare several process runs (--benchmark_enable_random_interleaving, pinned with taskset) with
// compare-runs.py beside this file: the median of the per-run ratios of path to floor.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "Ui/frame/CMainFrame.h"
#include "Ui/frame/VdraGuiWindowSide.h"
#include "engine/core/VdraWindowMessages.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kMessages = 1000;

class NoCommands final : public platform::ui::CommandTarget {
 public:
  bool updateCommand(int, platform::ui::CommandState&) override { return false; }
  bool runCommand(int) override { return false; }
};

// The frame with the window side attached and a view that answers searches.
struct Window {
  Window() : frame(commands, [] { return true; }), side([] {}) {
    frame.Create();
    view.create(&frame, CMainFrame::kPaneId, {});
    view.setHandler(Vdra::WM_DETECTOR_SEARCH, [](std::uintptr_t, std::intptr_t lParam) { return lParam; });
    side.attach(frame);
  }
  NoCommands commands;
  CMainFrame frame;
  platform::ui::Window view;
  VdraGuiWindowSide side;
};

// Runs `task` on its own thread while the GUI thread handles events until `done` says so.
template <class Task, class Done>
void withTaskThread(Task task, Done done) {
  std::atomic<bool> finished{false};
  std::thread thread([&] {
    task();
    finished = true;
  });
  while (!finished.load() || !done()) platform::ui::Application::processEvents();
  thread.join();
}

void BM_PostThroughWindowSide(benchmark::State& state) {
  Window window;
  int handled = 0;
  window.frame.setHandler(Vdra::WM_PING_RESULT, [&](std::uintptr_t wParam, std::intptr_t) {
    window.frame.OnPingResult(wParam);
    ++handled;
    return 0;
  });
  for (auto _ : state) {
    handled = 0;
    withTaskThread(
        [&] {
          for (int i = 0; i < kMessages; ++i) window.side.post(Vdra::WM_PING_RESULT, 0, 0);
        },
        [&] { return handled == kMessages; });
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_PostThroughWindowSide)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A receiver for bare posted events.
class Counter final : public QObject {
 public:
  static inline const QEvent::Type kType = static_cast<QEvent::Type>(QEvent::registerEventType());
  int handled = 0;
  bool event(QEvent* event) override {
    if (event->type() != kType) return QObject::event(event);
    ++handled;
    return true;
  }
};

void BM_PostEventBare(benchmark::State& state) {
  Counter counter;
  for (auto _ : state) {
    counter.handled = 0;
    withTaskThread(
        [&] {
          for (int i = 0; i < kMessages; ++i)
            QCoreApplication::postEvent(&counter, new QEvent(Counter::kType));
        },
        [&] { return counter.handled == kMessages; });
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_PostEventBare)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SendThroughWindowSide(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    std::intptr_t sum = 0;
    withTaskThread(
        [&] {
          for (int i = 0; i < kMessages; ++i) sum += window.side.send(Vdra::WM_DETECTOR_SEARCH, 0, 1);
        },
        [] { return true; });
    if (sum != kMessages) state.SkipWithError("a send went unanswered");
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_SendThroughWindowSide)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BlockingInvokeMethod(benchmark::State& state) {
  QObject receiver;
  for (auto _ : state) {
    std::intptr_t sum = 0;
    withTaskThread(
        [&] {
          for (int i = 0; i < kMessages; ++i) {
            std::intptr_t answer = 0;
            QMetaObject::invokeMethod(
                &receiver, [&answer] { answer = 1; }, Qt::BlockingQueuedConnection);
            sum += answer;
          }
        },
        [] { return true; });
    if (sum != kMessages) state.SkipWithError("a call went unanswered");
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_BlockingInvokeMethod)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
