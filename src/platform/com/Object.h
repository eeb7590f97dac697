#pragma once

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/com/ComPtr.h"
#include "platform/com/ModuleLock.h"

// The one base class of reference-counted objects: it implements IUnknown for the interfaces
// `Interfaces...` (each with its parent chain) and deletes the object on its last Release.
// Objects are made only by create(), so none lives on the stack or in another owner.
// The count is atomic: any thread may add or drop references; every object also holds one
// module lock while it lives.
namespace platform::com {

namespace detail {

// True when `iid` names interface I or one of its parents.
template <class I>
constexpr bool inChain(const Guid& iid) {
  if (iid == I::kIid) return true;
  if constexpr (std::is_same_v<I, IUnknown>) {
    return false;
  } else {
    return inChain<typename I::Parent>(iid);
  }
}

}  // namespace detail

template <class... Interfaces>
class Object : public Interfaces... {
  static_assert(sizeof...(Interfaces) > 0);

 public:
  // A new object with one reference, owned by the result. Construction must not throw past
  // here: a failed allocation gives null.
  template <class Derived, class... Args>
  static ComPtr<Derived> create(Args&&... args) {
    return ComPtr<Derived>::adopt(new (std::nothrow) Derived(std::forward<Args>(args)...));
  }

  HRESULT QueryInterface(const Guid& iid, void** out) noexcept override {
    if (!out) return E_POINTER;
    *out = nullptr;
    (void)((detail::inChain<Interfaces>(iid) ? (*out = static_cast<Interfaces*>(this), true) : false) || ...);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() noexcept override { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }
  std::uint32_t Release() noexcept override {
    const std::uint32_t left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }

 protected:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 private:
  std::atomic<std::uint32_t> references_{1};
  ModuleLockHold moduleLock_;
};

}  // namespace platform::com
