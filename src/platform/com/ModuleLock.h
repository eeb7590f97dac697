#pragma once

#include <atomic>

// The lock count of a component library: every live object of its classes and every
// LockServer(true) holds one, and the library may be unloaded only while the count is 0.
// One count per library image (each library links its own copy of this layer). Any thread.
namespace platform::com {

class ModuleLocks {
 public:
  void lock() { count_.fetch_add(1, std::memory_order_relaxed); }
  void unlock() { count_.fetch_sub(1, std::memory_order_acq_rel); }
  long count() const { return count_.load(std::memory_order_acquire); }

 private:
  std::atomic<long> count_{0};
};

// The count of the library (or program) this code is linked into.
ModuleLocks& moduleLocks();

// Holds one module lock for its lifetime; a member of each object that must keep the library.
class ModuleLockHold {
 public:
  ModuleLockHold() { moduleLocks().lock(); }
  ~ModuleLockHold() { moduleLocks().unlock(); }
  ModuleLockHold(const ModuleLockHold&) = delete;
  ModuleLockHold& operator=(const ModuleLockHold&) = delete;
};

}  // namespace platform::com
