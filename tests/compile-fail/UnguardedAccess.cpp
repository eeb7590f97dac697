// Compiled only by scripts/check-thread-safety.sh, never by the build: reading a GUARDED_BY
// member without its mutex must be a compile error under clang's thread-safety analysis.
#include "platform/core/Mutex.h"

class Counter {
 public:
  int read() {
#ifdef TAKE_THE_LOCK
    platform::MutexLock lock(mutex_);
#endif
    return value_;
  }

 private:
  platform::Mutex mutex_;
  int value_ GUARDED_BY(mutex_) = 0;
};

int main() { return Counter().read(); }
