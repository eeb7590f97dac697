#pragma once

#include <utility>

#include "platform/com/Unknown.h"

// An owning pointer to one interface of a reference-counted object: holds one reference and
// gives it back when it goes. Not thread-safe itself; the objects' counts are.
namespace platform::com {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Adds a reference to `raw`.
  explicit ComPtr(T* raw) : raw_(raw) {
    if (raw_) raw_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.raw_) {}
  ComPtr(ComPtr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> ComPtr(const ComPtr<U>& other)
      : ComPtr(static_cast<T*>(other.get())) {}
  ~ComPtr() { reset(); }

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
  }

  // Takes over a reference the caller already owns (an out parameter's, a new object's).
  static ComPtr adopt(T* raw) {
    ComPtr pointer;
    pointer.raw_ = raw;
    return pointer;
  }

  T* get() const { return raw_; }
  T* operator->() const { return raw_; }
  T& operator*() const { return *raw_; }
  explicit operator bool() const { return raw_ != nullptr; }

  void reset() {
    if (T* old = std::exchange(raw_, nullptr)) old->Release();
  }
  // Hands the reference to the caller.
  T* detach() { return std::exchange(raw_, nullptr); }

  // For an out parameter: releases what is held and returns the slot for the callee to fill.
  void** put() {
    reset();
    return reinterpret_cast<void**>(&raw_);
  }
  // The same for an out parameter typed as the interface (T**).
  T** receive() {
    reset();
    return &raw_;
  }

  // This object's interface U, or null when it has none.
  template <class U>
  ComPtr<U> as() const {
    ComPtr<U> other;
    if (raw_) raw_->QueryInterface(U::kIid, other.put());
    return other;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.raw_ == b.raw_; }

 private:
  T* raw_ = nullptr;
};

// Queries `object` for interface I; null when `object` is null or lacks I.
template <class I, class T>
ComPtr<I> queryInterface(T* object) {
  ComPtr<I> result;
  if (object) object->QueryInterface(I::kIid, result.put());
  return result;
}

// Stores `pointer` with an added reference in *out, as an out parameter expects.
template <class T>
HRESULT copyOut(const ComPtr<T>& pointer, T** out) {
  if (!out) return E_POINTER;
  *out = ComPtr<T>(pointer).detach();
  return S_OK;
}

}  // namespace platform::com
