#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace engine_test {

// Waits on `cv` under `mutex` until `ready` holds or `timeout` passed; returns `ready()`.
inline bool waitUntil(std::mutex& mutex, std::condition_variable& cv, const std::function<bool()>& ready,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  std::unique_lock lock(mutex);
  return cv.wait_for(lock, timeout, ready);
}

}  // namespace engine_test
