#include "platform/com/ModuleLock.h"

namespace platform::com {

ModuleLocks& moduleLocks() {
  static ModuleLocks locks;
  return locks;
}

}  // namespace platform::com
