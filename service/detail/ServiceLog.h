#pragma once

// The service's log: one line per event on standard error, prefixed with "vindara-service: ".
// Callable from any thread. Never given a password, a password hash or a session id.
namespace vdrasvc {

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vdrasvc
