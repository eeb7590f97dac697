#pragma once

#include <string>

#include "platform/com/Result.h"
#include "platform/registry/RegistryStore.h"

// Self-registration of the library in the key store: the registry scripts of its classes, its
// type library, the bar's component category and the browser's cached bar lists. Each of the
// two operations reads and saves the store once, so it lands whole or not at all.
namespace vdrabar {

// DllRegisterServer's work with `modulePath` as %MODULE%.
platform::com::HRESULT registerServer(const platform::registry::RegistryStore& store,
                                      const std::string& modulePath);

// DllUnregisterServer's work.
platform::com::HRESULT unregisterServer(const platform::registry::RegistryStore& store,
                                        const std::string& modulePath);

}  // namespace vdrabar
