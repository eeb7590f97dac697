#include "platform/ui/ToolTip.h"

#include <algorithm>

#include <QToolTip>
#include <QWidget>

#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/Window.h"

namespace platform::ui {

std::string ToolTip::textAt(Window& over, Point at) const {
  if (!active_) return {};
  const int tool = toolAt(over, at);
  if (tool >= 0 && toolText_) return toolText_(tool, at);
  if (!source_) return {};
  return source_(over, at);
}

void ToolTip::addTool(const Window& owner, int id, const Rect& rect) {
  for (auto& tool : tools_) {
    if (tool.owner == &owner && tool.id == id) {
      tool.rect = rect;
      return;
    }
  }
  tools_.push_back(Tool{&owner, id, rect});
}

void ToolTip::removeTool(const Window& owner, int id) {
  std::erase_if(tools_, [&](const Tool& tool) { return tool.owner == &owner && tool.id == id; });
}

bool ToolTip::hasTool(const Window& owner, int id) const {
  return std::any_of(tools_.begin(), tools_.end(),
                     [&](const Tool& tool) { return tool.owner == &owner && tool.id == id; });
}

int ToolTip::toolAt(const Window& owner, Point at) const {
  for (const auto& tool : tools_) {
    if (tool.owner == &owner && tool.rect.contains(at)) return tool.id;
  }
  return -1;
}

void ToolTip::relayMouse(Window& over, Point at) {
  if (!QToolTip::isVisible() || over.widget() == nullptr) return;
  const std::string tip = textAt(over, at);
  if (tip.empty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(over.widget()->mapToGlobal(QPoint(at.x, at.y)), detail::toQString(tip), over.widget());
  }
}

}  // namespace platform::ui
