#pragma once

#include <string>
#include <string_view>

#include "platform/com/Unknown.h"

// The resources of a plug-in library (its page, script, style sheet, pictures), by type and
// id. A library hands its reader to the host through its class-object lookup under
// kResourceReaderClassId (platform/browser/PluginModule.h); the host reads res:// addresses
// of that library through it. Any thread.
namespace platform::browser {

using com::Guid;
using com::HRESULT;

// No resource of that type and id (the desktop platform's number for it).
inline constexpr HRESULT kResourceNotFound = com::resultOf(0x80070716);

class IResourceReader : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{C4A81F36-27E9-4D50-9B6C-8E0F5A3D21B7}");
  using Parent = com::IUnknown;

  // The bytes of resource `id` (a number or a name, as written in the address) of `type` in
  // upper case ("HTML" for an address without a type, "JAVASCRIPT", "STYLESHEET", "IMAGE",
  // "GIF", ...). kResourceNotFound when there is none.
  virtual HRESULT Read(std::string_view type, std::string_view id, std::string* bytes) noexcept = 0;

 protected:
  ~IResourceReader() = default;
};

}  // namespace platform::browser
