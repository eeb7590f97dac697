#pragma once

#include "platform/com/Object.h"

// Class objects: the factory a component library hands out for each creatable class.
namespace platform::com {

class IClassFactory : public IUnknown {
 public:
  static constexpr Guid kIid = guidOf("{00000001-0000-0000-C000-000000000046}");
  using Parent = IUnknown;

  // Creates a new object and returns its interface `iid` in *out. A non-null `outer`
  // (aggregation) is refused with CLASS_E_NOAGGREGATION.
  virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) noexcept = 0;
  // Takes (true) or drops (false) a module lock, keeping the library loaded between creations.
  virtual HRESULT LockServer(bool lock) noexcept = 0;

 protected:
  ~IClassFactory() = default;
};

// The class object of class T, made with T's default constructor through Object::create.
// Like every object, the factory holds a module lock while it lives.
template <class T>
class ClassFactory final : public Object<IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) noexcept override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    ComPtr<T> object = T::template create<T>();
    if (!object) return E_OUTOFMEMORY;
    return object->QueryInterface(iid, out);
  }
  HRESULT LockServer(bool lock) noexcept override {
    if (lock) {
      moduleLocks().lock();
    } else {
      moduleLocks().unlock();
    }
    return S_OK;
  }

 private:
  friend class Object<IClassFactory>;
  ClassFactory() = default;
};

}  // namespace platform::com
