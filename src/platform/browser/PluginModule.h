#pragma once

#include "platform/com/Guid.h"
#include "platform/com/Result.h"

// What a browser host expects of a plug-in library: the four exported entry points (C
// linkage, these names and types) and the class ids it looks up beside the library's classes.
namespace platform::browser {

using DllGetClassObjectFunction = com::HRESULT (*)(const com::Guid& clsid, const com::Guid& iid, void** out);
using DllCanUnloadNowFunction = com::HRESULT (*)();
using DllRegisterServerFunction = com::HRESULT (*)();
using DllUnregisterServerFunction = com::HRESULT (*)();

inline constexpr const char* kDllGetClassObject = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNow = "DllCanUnloadNow";
inline constexpr const char* kDllRegisterServer = "DllRegisterServer";
inline constexpr const char* kDllUnregisterServer = "DllUnregisterServer";

// DllGetClassObject(kResourceReaderClassId, IResourceReader::kIid, &out) hands the host the
// library's resource reader (platform/browser/ResourceReader.h); a library without resources
// answers CLASS_E_CLASSNOTAVAILABLE.
inline constexpr com::Guid kResourceReaderClassId = com::guidOf("{E27B5D90-4C13-4A6F-8D21-B93F06C7A5E4}");

}  // namespace platform::browser
