#include "plugin/detail/ClassTable.h"

#include "platform/com/ClassFactory.h"
#include "platform/browser/PluginModule.h"
#include "plugin/explorer/BHOObj.h"
#include "plugin/explorer/HTMLCtrl.h"
#include "plugin/module/ModuleResourceReader.h"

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

// The host's way to the library's resources: the reader itself, not a factory.
HRESULT resourceReader(const Guid& iid, void** out) {
  auto reader = platform::com::Object<platform::browser::IResourceReader>::create<ModuleResourceReader>();
  if (!reader) return platform::com::E_OUTOFMEMORY;
  return reader->QueryInterface(iid, out);
}

struct ClassEntry {
  const Guid* clsid;
  HRESULT (*classObject)(const Guid& iid, void** out);  // null: no class object
};

constexpr ClassEntry kClassTable[] = {
    {&kClsidHTMLCtrl, &factoryOf<HTMLCtrl>},
    {&kClsidBHOObj, &factoryOf<BHOObj>},
    {&kClsidUIObj, nullptr},
    {&platform::browser::kResourceReaderClassId, &resourceReader},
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
