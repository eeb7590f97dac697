#pragma once

#include "platform/com/Unknown.h"

// Persistence of an object hosted by a browser: its class id, and whether it holds changes to
// save. Objects without properties of their own answer only these; the stream calls of the
// desktop platform have no use here. Called on the thread that owns the object.
namespace platform::com {

class IPersist : public IUnknown {
 public:
  static constexpr Guid kIid = guidOf("{0000010C-0000-0000-C000-000000000046}");
  using Parent = IUnknown;

  // E_POINTER without `out`.
  virtual HRESULT GetClassID(Guid* out) noexcept = 0;

 protected:
  ~IPersist() = default;
};

class IPersistStreamInit : public IPersist {
 public:
  static constexpr Guid kIid = guidOf("{7FD52380-4E07-101B-AE2D-08002B2EC713}");
  using Parent = IPersist;

  // S_OK while the object holds changes not yet saved, S_FALSE otherwise.
  virtual HRESULT IsDirty() noexcept = 0;
  // Starts the object with its defaults (a new object, nothing loaded).
  virtual HRESULT InitNew() noexcept = 0;

 protected:
  ~IPersistStreamInit() = default;
};

}  // namespace platform::com
