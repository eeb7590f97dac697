#include "plugin/ClassTable.h"

#include "platform/com/ClassFactory.h"
#include "plugin/BHOObj.h"

namespace vdrabar {
namespace {

using platform::com::ClassFactory;
using platform::com::HRESULT;

template <class T>
HRESULT factoryOf(const Guid& iid, void** out) {
  auto factory = ClassFactory<T>::template create<ClassFactory<T>>();
  if (!factory) return platform::com::E_OUTOFMEMORY;
  return factory->QueryInterface(iid, out);
}

struct ClassEntry {
  const Guid* clsid;
  HRESULT (*classObject)(const Guid& iid, void** out);  // null: no class object
};

// HTMLCtrl's class object comes with the bar itself.
constexpr ClassEntry kClassTable[] = {
    {&kClsidHTMLCtrl, nullptr},
    {&kClsidBHOObj, &factoryOf<BHOObj>},
    {&kClsidUIObj, nullptr},
};

}  // namespace

HRESULT getClassObject(const Guid& clsid, const Guid& iid, void** out) {
  if (!out) return platform::com::E_POINTER;
  *out = nullptr;
  for (const ClassEntry& entry : kClassTable) {
    if (*entry.clsid == clsid && entry.classObject) return entry.classObject(iid, out);
  }
  return platform::com::CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace vdrabar
