#pragma once

#include <cstdint>

#include "platform/com/Guid.h"
#include "platform/com/Result.h"

// The root of every component interface. An object hands out interface pointers by interface
// id (never by the language's run-time type information, which does not cross a library
// boundary) and counts the references to itself; no call lets an exception out.
//
// Each interface names its id in `kIid` and its parent interface in `Parent`, so that
// QueryInterface can answer for the whole chain (platform/com/Object.h).
namespace platform::com {

class IUnknown {
 public:
  static constexpr Guid kIid = guidOf("{00000000-0000-0000-C000-000000000046}");

  // Stores an added reference to the object's interface `iid` in *out and returns S_OK, or
  // stores null and returns E_NOINTERFACE; E_POINTER when `out` is null.
  virtual HRESULT QueryInterface(const Guid& iid, void** out) noexcept = 0;
  // Both return the new count, for tests and diagnostics only.
  virtual std::uint32_t AddRef() noexcept = 0;
  virtual std::uint32_t Release() noexcept = 0;

 protected:
  // Objects are destroyed by their last Release, never through an interface pointer.
  ~IUnknown() = default;
};

}  // namespace platform::com
