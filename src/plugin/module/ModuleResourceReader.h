#pragma once

#include "platform/browser/ResourceReader.h"
#include "platform/com/Object.h"

// The library's own resources (bar page, script, style sheet, pictures) for the host, which
// asks for them through the class-object lookup. Reads the table compiled into the library;
// any thread.
namespace vdrabar {

class ModuleResourceReader final : public platform::com::Object<platform::browser::IResourceReader> {
 public:
  platform::com::HRESULT Read(std::string_view type, std::string_view id,
                              std::string* bytes) noexcept override;

 private:
  friend class platform::com::Object<platform::browser::IResourceReader>;
  ModuleResourceReader() = default;
};

}  // namespace vdrabar
