#pragma once

// Locking rules the compiler checks: clang's thread-safety analysis reads these attributes
// (the build adds -Wthread-safety); other compilers see nothing. Put GUARDED_BY on every member
// that a mutex guards, REQUIRES on functions that expect the caller to hold it and EXCLUDES on
// functions that take it themselves.
#if defined(__clang__)
#define VDRA_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define VDRA_THREAD_ATTRIBUTE(x)
#endif

#define CAPABILITY(x) VDRA_THREAD_ATTRIBUTE(capability(x))
#define SCOPED_CAPABILITY VDRA_THREAD_ATTRIBUTE(scoped_lockable)
#define GUARDED_BY(x) VDRA_THREAD_ATTRIBUTE(guarded_by(x))
#define PT_GUARDED_BY(x) VDRA_THREAD_ATTRIBUTE(pt_guarded_by(x))
#define REQUIRES(...) VDRA_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) VDRA_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define ACQUIRE(...) VDRA_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define RELEASE(...) VDRA_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) VDRA_THREAD_ATTRIBUTE(try_acquire_capability(__VA_ARGS__))
#define RETURN_CAPABILITY(x) VDRA_THREAD_ATTRIBUTE(lock_returned(x))
#define NO_THREAD_SAFETY_ANALYSIS VDRA_THREAD_ATTRIBUTE(no_thread_safety_analysis)
