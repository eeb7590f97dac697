#pragma once

// An object handed from one thread to another through the toolkit's event queue. The queue's own
// lock orders the two threads for real, but the thread sanitizer cannot see it (the toolkit is
// not instrumented), so in that build the hand-over is told to it here; elsewhere these are
// nothing. Internal to the window layer.

#if defined(__SANITIZE_THREAD__)
#define VINDARA_HAND_OVER_VISIBLE 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VINDARA_HAND_OVER_VISIBLE 1
#endif
#endif

#ifdef VINDARA_HAND_OVER_VISIBLE
extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
}
#endif

namespace platform::ui::detail {

// The sending thread, once the object is built and right before it is queued.
inline void handOver([[maybe_unused]] const void* object) {
#ifdef VINDARA_HAND_OVER_VISIBLE
  __tsan_release(const_cast<void*>(object));
#endif
}

// The receiving thread, before it reads anything of an object that may have been handed over
// (a no-op for one that was not).
inline void takeOver([[maybe_unused]] const void* object) {
#ifdef VINDARA_HAND_OVER_VISIBLE
  __tsan_acquire(const_cast<void*>(object));
#endif
}

}  // namespace platform::ui::detail
