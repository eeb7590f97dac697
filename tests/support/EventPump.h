#pragma once

#include <chrono>
#include <functional>

// Runs the GUI thread's events in tests and benchmarks that wait for something the toolkit's
// loop delivers (a posted message, a queued call, a timer, a bus signal). GUI thread only.
namespace testing_support {

// Handles the GUI thread's events until `done` holds; false when it did not within `limit`
// (a hung hand-over is reported rather than waited for forever).
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace testing_support
