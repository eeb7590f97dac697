#include "browser/Recorder.h"

#include <algorithm>

namespace vindara::testing::browser {

void Recorder::add(std::string line) {
  platform::MutexLock lock(mutex_);
  lines_.push_back(std::move(line));
  changed_.notify_all();
}

std::vector<std::string> Recorder::lines() const {
  platform::MutexLock lock(mutex_);
  return lines_;
}

std::vector<std::string> Recorder::linesStartingWith(const std::string& prefix) const {
  std::vector<std::string> result;
  for (std::string& line : lines()) {
    if (line.starts_with(prefix)) result.push_back(std::move(line));
  }
  return result;
}

void Recorder::clear() {
  platform::MutexLock lock(mutex_);
  lines_.clear();
}

bool Recorder::waitFor(const std::function<bool(const std::vector<std::string>&)>& ready,
                       std::chrono::milliseconds timeout) const {
  platform::MutexLock lock(mutex_);
  // The wait calls the predicate with the lock held, which the analysis cannot follow into it.
  return changed_.waitFor(lock, timeout, [&]() NO_THREAD_SAFETY_ANALYSIS { return ready(lines_); });
}

bool Recorder::waitForLine(const std::string& line, std::chrono::milliseconds timeout) const {
  return waitFor(
      [&](const std::vector<std::string>& lines) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
      },
      timeout);
}

}  // namespace vindara::testing::browser
