#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

// Late-bound calls: a caller resolves member names to dispatch ids once and then invokes
// members by id with variant arguments. Scripts and event sources call through this.
namespace platform::com {

using DispId = std::int32_t;

// The id a name that does not resolve gets.
inline constexpr DispId kDispIdUnknown = -1;

// How a member is called; a script's call of a name may set both.
enum InvokeKind : std::uint16_t {
  kInvokeMethod = 1,
  kInvokePropertyGet = 2,
};

class IDispatch : public IUnknown {
 public:
  static constexpr Guid kIid = guidOf("{00020400-0000-0000-C000-000000000046}");
  using Parent = IUnknown;

  // Resolves `names` (the member first; argument names are not supported) to ids in `ids`,
  // which has one slot per name. `iid` must be the null id. An unknown name gets
  // kDispIdUnknown and the call DISP_E_UNKNOWNNAME.
  virtual HRESULT GetIDsOfNames(const Guid& iid, std::span<const std::string_view> names,
                                DispId* ids) noexcept = 0;

  // Calls member `id`. `args` are in call order (the first argument first). `result` may be
  // null when the caller wants none. `iid` must be the null id, else DISP_E_UNKNOWNINTERFACE.
  virtual HRESULT Invoke(DispId id, const Guid& iid, std::uint16_t kind, std::span<const Variant> args,
                         Variant* result) noexcept = 0;

 protected:
  ~IDispatch() = default;
};

}  // namespace platform::com
