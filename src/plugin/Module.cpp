// The library's four exports, the only symbols it shows to its host.
#include "platform/com/ModuleExports.h"
#include "platform/com/ModuleLock.h"
#include "platform/registry/RegistryStore.h"
#include "plugin/detail/ClassTable.h"
#include "plugin/module/ModuleInfo.h"
#include "plugin/module/Registration.h"

using platform::com::Guid;
using platform::com::HRESULT;

extern "C" {

VINDARA_EXPORT HRESULT DllCanUnloadNow() noexcept {
  return platform::com::moduleLocks().count() == 0 ? platform::com::S_OK : platform::com::S_FALSE;
}

VINDARA_EXPORT HRESULT DllGetClassObject(const Guid& clsid, const Guid& iid, void** out) noexcept {
  if (vdrabar::refusedByHost()) {
    if (out) *out = nullptr;
    return platform::com::CLASS_E_CLASSNOTAVAILABLE;
  }
  return vdrabar::getClassObject(clsid, iid, out);
}

VINDARA_EXPORT HRESULT DllRegisterServer() noexcept {
  if (vdrabar::refusedByHost()) return platform::com::E_FAIL;
  try {
    return vdrabar::registerServer(platform::registry::RegistryStore(), vdrabar::modulePath());
  } catch (...) {
    return platform::com::E_OUTOFMEMORY;
  }
}

VINDARA_EXPORT HRESULT DllUnregisterServer() noexcept {
  if (vdrabar::refusedByHost()) return platform::com::E_FAIL;
  try {
    return vdrabar::unregisterServer(platform::registry::RegistryStore(), vdrabar::modulePath());
  } catch (...) {
    return platform::com::E_OUTOFMEMORY;
  }
}

}  // extern "C"
