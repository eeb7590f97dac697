#pragma once

#include "platform/com/Result.h"
#include "plugin/module/TypeLib.h"

// The module's class table, in the order its registry scripts run: HTMLCtrl, BHOObj and UIObj
// (UIObj without a class object: only the bar creates it).
namespace vdrabar {

// The class object of `clsid` as interface `iid` in *out; CLASS_E_CLASSNOTAVAILABLE for a class
// without one.
platform::com::HRESULT getClassObject(const Guid& clsid, const Guid& iid, void** out);

}  // namespace vdrabar
