#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/com/ComPtr.h"

// The values that dispatch calls carry: empty, boolean, 32-bit integer, UTF-8 text and a
// dispatch object (holding a reference). A value type; any thread that owns it.
namespace platform::com {

class IDispatch;

class Variant {
 public:
  // The platform's type numbers, kept so traces and peers read the same.
  enum class Type : std::uint16_t { Empty = 0, Int32 = 3, Text = 8, Dispatch = 9, Boolean = 11 };

  Variant() = default;
  Variant(bool value) : value_(value) {}
  Variant(std::int32_t value) : value_(value) {}
  Variant(std::string text) : value_(std::move(text)) {}
  Variant(const char* text) : value_(std::string(text)) {}
  Variant(ComPtr<IDispatch> object) : value_(std::move(object)) {}

  Type type() const {
    constexpr Type kTypes[] = {Type::Empty, Type::Boolean, Type::Int32, Type::Text, Type::Dispatch};
    return kTypes[value_.index()];
  }
  bool isEmpty() const { return value_.index() == 0; }

  // Each reads its own type only; another type gives the fallback. Inline: event handlers read
  // every argument this way.
  bool toBool(bool fallback = false) const {
    const bool* value = std::get_if<bool>(&value_);
    return value ? *value : fallback;
  }
  std::int32_t toInt32(std::int32_t fallback = 0) const {
    const std::int32_t* value = std::get_if<std::int32_t>(&value_);
    return value ? *value : fallback;
  }
  // The text; an empty one for another type.
  const std::string& text() const {
    const std::string* value = std::get_if<std::string>(&value_);
    return value ? *value : emptyText();
  }
  // The object, without an added reference; null for another type.
  IDispatch* dispatch() const {
    const ComPtr<IDispatch>* value = std::get_if<ComPtr<IDispatch>>(&value_);
    return value ? value->get() : nullptr;
  }

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  static const std::string& emptyText();

  std::variant<std::monostate, bool, std::int32_t, std::string, ComPtr<IDispatch>> value_;
};

}  // namespace platform::com
