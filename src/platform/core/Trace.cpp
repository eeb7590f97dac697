#include "platform/core/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/core/Mutex.h"

namespace platform {
namespace {

// Where trace lines go; the sink is called under the mutex, so lines never interleave.
struct SinkState {
  Mutex mutex;
  TraceSink sink GUARDED_BY(mutex);
};

SinkState& sinkState() {
  static SinkState state;
  return state;
}

}  // namespace

void trace(std::string_view text) {
  SinkState& state = sinkState();
  MutexLock lock(state.mutex);
  if (state.sink) {
    state.sink(text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }
}

void tracef(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  trace(text);
}

TraceSink setTraceSink(TraceSink sink) {
  SinkState& state = sinkState();
  MutexLock lock(state.mutex);
  TraceSink previous = std::move(state.sink);
  state.sink = std::move(sink);
  return previous;
}

}  // namespace platform
