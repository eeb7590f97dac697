#pragma once

namespace testing_support {

// True in the AddressSanitizer and ThreadSanitizer builds, which add shadow memory, hold freed
// memory back and run many times slower: tests skip resident-memory checks and their largest
// inputs there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

}  // namespace testing_support
