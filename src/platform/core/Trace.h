#pragma once

#include <functional>
#include <string_view>

// The debug dump stream: diagnostic lines of the engine, the template applier and the user
// interface. Lines go to standard error unless a sink is installed (tests capture them).
// Callable from any thread; one line is written whole before the next.
namespace platform {

using TraceSink = std::function<void(std::string_view line)>;

// Writes `text` to the current sink as it is (callers end their lines with "\n").
void trace(std::string_view text);

// printf-style formatting into trace().
void tracef(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Installs `sink` in place of standard error; an empty sink restores standard error.
// Returns the sink that was installed before.
TraceSink setTraceSink(TraceSink sink);

}  // namespace platform
