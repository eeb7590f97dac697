#pragma once

#include "platform/com/Guid.h"
#include "platform/com/Result.h"

// The four functions a component library exports, by these names with C linkage, and the
// types a host casts them to after looking them up.
namespace platform::com {

using DllCanUnloadNowFn = HRESULT (*)() noexcept;
using DllGetClassObjectFn = HRESULT (*)(const Guid& clsid, const Guid& iid, void** out) noexcept;
using DllRegisterServerFn = HRESULT (*)() noexcept;
using DllUnregisterServerFn = HRESULT (*)() noexcept;

}  // namespace platform::com

// Marks an export in a library built with hidden visibility.
#define VINDARA_EXPORT __attribute__((visibility("default")))
