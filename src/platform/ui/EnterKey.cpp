#include "platform/ui/EnterKey.h"

#include <QWidget>

#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"

namespace platform::ui {

namespace {

Button* childButton(const Window& parent, int id) {
  return id != 0 ? dynamic_cast<Button*>(parent.childWithId(id)) : nullptr;
}

// The control inside `holder` that has the focus of holder's top-level window (where the
// window system delivers keys, active or not), or null. The focus may sit in an inner widget of
// a control (a combo box's edit): the nearest window above it counts.
Window* focusedControl(const Window& holder) {
  const QWidget* top = holder.widget();
  if (top == nullptr) return nullptr;
  QWidget* focus = top->window()->focusWidget();
  if (focus == nullptr || !top->isAncestorOf(focus)) return nullptr;
  for (QWidget* w = focus; w != top; w = w->parentWidget()) {
    if (Window* window = Window::fromWidget(w)) return window;
  }
  return nullptr;
}

}  // namespace

Button* EnterKey::target(const Window& holder) const {
  Window* focused = focusedControl(holder);
  if (auto* button = dynamic_cast<Button*>(focused); button != nullptr && button->isPushButton())
    return button;
  if (auto* edit = dynamic_cast<Edit*>(focused); edit != nullptr && edit->enterButton() != 0) {
    return edit->parent() != nullptr ? childButton(*edit->parent(), edit->enterButton()) : nullptr;
  }
  return childButton(holder, defaultId_);
}

Button* EnterKey::press(const Window& holder) const {
  Button* button = target(holder);
  if (button == nullptr || !button->isEnabled() || !button->isVisible()) return nullptr;
  button->click();
  return button;
}

}  // namespace platform::ui
