#include "platform/registry/ComponentCategories.h"

namespace platform::registry {
namespace {

std::string implementedPath(const com::Guid& clsid) {
  return "CLSID\\" + clsid.toString() + "\\Implemented Categories";
}

}  // namespace

com::HRESULT ComponentCategories::registerClassImplCategories(const com::Guid& clsid,
                                                              std::span<const com::Guid> categories) {
  RegistryKey& root = registry_[Hive::ClassesRoot];
  for (const com::Guid& category : categories) {
    if (!root.create(implementedPath(clsid) + "\\" + category.toString())) return com::E_FAIL;
  }
  return com::S_OK;
}

com::HRESULT ComponentCategories::unRegisterClassImplCategories(const com::Guid& clsid,
                                                                std::span<const com::Guid> categories) {
  RegistryKey& root = registry_[Hive::ClassesRoot];
  const std::string path = implementedPath(clsid);
  for (const com::Guid& category : categories) root.remove(path + "\\" + category.toString());
  if (const RegistryKey* key = root.find(path); key && key->subkeys().empty() && key->values().empty()) {
    root.remove(path);
  }
  return com::S_OK;
}

}  // namespace platform::registry
