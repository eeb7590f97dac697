#include "platform/com/Variant.h"

#include "platform/com/Dispatch.h"

namespace platform::com {

const std::string& Variant::emptyText() {
  static const std::string kNone;
  return kNone;
}

}  // namespace platform::com
