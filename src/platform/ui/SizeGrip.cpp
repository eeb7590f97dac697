#include "platform/ui/SizeGrip.h"

#include <QWidget>
#include <QWindow>

#include "platform/ui/Window.h"

namespace platform::ui {

bool startBottomRightResize(Window& inside) {
  QWidget* widget = inside.widget();
  if (widget == nullptr) return false;
  QWindow* window = widget->window()->windowHandle();
  return window != nullptr && window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

}  // namespace platform::ui
