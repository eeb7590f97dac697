#include "platform/ui/ToolTip.h"

#include <QToolTip>
#include <QWidget>

#include "platform/ui/QtConvert.h"
#include "platform/ui/Window.h"

namespace platform::ui {

std::string ToolTip::textAt(Window& over, Point at) const {
  if (!active_ || !source_) return {};
  return source_(over, at);
}

void ToolTip::relayMouse(Window& over, Point at) {
  ++relayed_;
  if (!QToolTip::isVisible() || over.widget() == nullptr) return;
  const std::string tip = textAt(over, at);
  if (tip.empty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(over.widget()->mapToGlobal(QPoint(at.x, at.y)), detail::toQString(tip), over.widget());
  }
}

}  // namespace platform::ui
