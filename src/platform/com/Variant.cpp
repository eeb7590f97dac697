#include "platform/com/Variant.h"

#include "platform/com/Dispatch.h"

namespace platform::com {

Variant::Type Variant::type() const {
  constexpr Type kTypes[] = {Type::Empty, Type::Boolean, Type::Int32, Type::Text, Type::Dispatch};
  return kTypes[value_.index()];
}

bool Variant::toBool(bool fallback) const {
  const bool* value = std::get_if<bool>(&value_);
  return value ? *value : fallback;
}

std::int32_t Variant::toInt32(std::int32_t fallback) const {
  const std::int32_t* value = std::get_if<std::int32_t>(&value_);
  return value ? *value : fallback;
}

const std::string& Variant::text() const {
  static const std::string kNone;
  const std::string* value = std::get_if<std::string>(&value_);
  return value ? *value : kNone;
}

IDispatch* Variant::dispatch() const {
  const ComPtr<IDispatch>* value = std::get_if<ComPtr<IDispatch>>(&value_);
  return value ? value->get() : nullptr;
}

}  // namespace platform::com
