#pragma once

#include <string>

#include "platform/com/TypeLibrary.h"
#include "platform/registry/RegistryStore.h"

// The keys that make a type library known, as the platform's type-library registration
// writes them under HKEY_CLASSES_ROOT:
//   TypeLib\{libid}\<major.minor> = help string, with FLAGS = "0", HELPDIR = the library's
//     folder and 0\linux = the library's path;
//   Interface\{iid} = interface name, for each interface, with ProxyStubClsid32 = the
//     platform's dispatch marshaller and TypeLib = {libid} (value Version = "<major.minor>").
namespace platform::registry {

void registerTypeLibrary(Registry& registry, const com::TypeLibraryInfo& library,
                         const std::string& modulePath);

// Removes the version's key (and the library's key when nothing else is under it) and each
// interface's key.
void unregisterTypeLibrary(Registry& registry, const com::TypeLibraryInfo& library);

}  // namespace platform::registry
