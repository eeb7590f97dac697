#include "plugin/module/ModuleResourceReader.h"

#include "platform/version/ModuleResources.h"
#include "plugin/module/ModuleInfo.h"

namespace vdrabar {

platform::com::HRESULT ModuleResourceReader::Read(std::string_view type, std::string_view id,
                                                  std::string* bytes) noexcept {
  if (!bytes) return platform::com::E_POINTER;
  const std::optional<std::string_view> found = platform::findResource(ownResources(), type, id);
  if (!found) return platform::browser::kResourceNotFound;
  try {
    bytes->assign(*found);
  } catch (...) {
    return platform::com::E_OUTOFMEMORY;
  }
  return platform::com::S_OK;
}

}  // namespace vdrabar
