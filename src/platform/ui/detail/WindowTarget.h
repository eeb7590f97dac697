#pragma once

#include <mutex>

class QObject;

namespace platform::ui {
class Window;
}

// Internal to the window layer.
namespace platform::ui::detail {

// What a WindowHandle points at: the window's event receiver while the window lives.
struct WindowTarget {
  std::mutex mutex;
  QObject* receiver = nullptr;  // guarded by mutex; null once the window is gone
  Window* window = nullptr;     // guarded by mutex for other threads; the GUI thread may read it alone
};

}  // namespace platform::ui::detail
