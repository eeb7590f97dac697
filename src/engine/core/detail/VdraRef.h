#pragma once

#include <atomic>
#include <cstdint>

namespace Vdra {

// Base of every message: an intrusive reference count. The creator holds the first reference;
// the object destroys itself on the release that brings the count to 0. Any thread may add and
// release references.
class VdraRef {
 public:
  VdraRef() = default;
  VdraRef(const VdraRef&) = delete;
  VdraRef& operator=(const VdraRef&) = delete;
  virtual ~VdraRef() = default;

  // Returns the new count; at 0 the object has been destroyed and must not be touched.
  virtual std::int32_t release() {
    const std::int32_t count = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) delete this;
    return count;
  }

  void addRef() { count_.fetch_add(1, std::memory_order_relaxed); }

 private:
  std::atomic<std::int32_t> count_{1};
};

}  // namespace Vdra
