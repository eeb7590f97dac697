#pragma once

#include <string>
#include <string_view>

// What the library knows about itself and the process that loaded it. Any thread.
namespace vdrabar {

// The library's absolute path as the loader mapped it (dladdr on our own code).
std::string modulePath();

// True when `executablePath`, lower-cased, contains "explorer.exe": the library refuses to work
// in the desktop shell, which also loads browser helper objects.
bool isShellHost(std::string_view executablePath);

// Decided once, when the library is loaded, from the host's executable (/proc/self/exe): every
// class-object request and (un)registration then fails. A library's constructor cannot make
// loading itself fail, so the refusal is made at the exports instead.
bool refusedByHost();

// The resource table compiled into this library (see platform/version/ModuleResources.h).
std::string_view ownResources();

}  // namespace vdrabar
