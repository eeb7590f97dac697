#pragma once

#include <span>

#include "platform/com/Guid.h"
#include "platform/registry/RegistryStore.h"

// The component categories manager over the key store: records which categories a class
// implements as HKEY_CLASSES_ROOT\CLSID\{class}\Implemented Categories\{category}.
namespace platform::registry {

class ComponentCategories {
 public:
  explicit ComponentCategories(Registry& registry) : registry_(registry) {}

  com::HRESULT registerClassImplCategories(const com::Guid& clsid, std::span<const com::Guid> categories);
  // Removes the category keys and "Implemented Categories" when it is left empty. S_OK also
  // when nothing was recorded.
  com::HRESULT unRegisterClassImplCategories(const com::Guid& clsid, std::span<const com::Guid> categories);

 private:
  Registry& registry_;
};

}  // namespace platform::registry
