#pragma once

#include "platform/core/Mutex.h"

class QObject;

namespace platform::ui {
class Window;
}

// Internal to the window layer.
namespace platform::ui::detail {

// What a WindowHandle points at: the window's event receiver while the window lives.
struct WindowTarget {
  platform::Mutex mutex;
  QObject* receiver GUARDED_BY(mutex) = nullptr;  // null once the window is gone
  Window* window GUARDED_BY(mutex) = nullptr;
};

}  // namespace platform::ui::detail
