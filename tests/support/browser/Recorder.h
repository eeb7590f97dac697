#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Mutex.h"

// The test host's log of what reached it, one line per call or event, in order. Written on
// the browser windows' threads (and the frame surface's callers), read by the test thread.
namespace vindara::testing::browser {

class Recorder {
 public:
  void add(std::string line);
  std::vector<std::string> lines() const;
  // The lines that start with `prefix`, in order.
  std::vector<std::string> linesStartingWith(const std::string& prefix) const;
  void clear();
  // Waits until `ready` holds for the lines; false when `timeout` passed first.
  bool waitFor(const std::function<bool(const std::vector<std::string>&)>& ready,
               std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Waits until a line equal to `line` was added.
  bool waitForLine(const std::string& line,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  mutable platform::Mutex mutex_;
  mutable platform::ConditionVariable changed_;
  std::vector<std::string> lines_ GUARDED_BY(mutex_);
};

}  // namespace vindara::testing::browser
