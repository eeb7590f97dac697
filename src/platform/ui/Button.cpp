#include "platform/ui/Button.h"

#include <QPushButton>

#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/SpaceRepeat.h"

namespace platform::ui {

QWidget* Button::makeWidget(QWidget* parent) {
  auto* button = new QPushButton(parent);
  // Enter is left to the window that holds the button (EnterKey.h): the toolkit's own default
  // buttons would press a second one, or one other than the focused button.
  button->setAutoDefault(false);
  detail::dropMissedSpaceRepeats(button);
  QObject::connect(button, &QPushButton::clicked, [this] {
    onClicked();
    notifyParent(notify::kClicked);
  });
  return button;
}

void Button::setText(const std::string& text) {
  if (auto* button = qobject_cast<QPushButton*>(widget())) button->setText(detail::toQString(text));
}

std::string Button::text() const {
  auto* button = qobject_cast<QPushButton*>(widget());
  return button != nullptr ? detail::fromQString(button->text()) : std::string();
}

void Button::setOwnerDraw(bool ownerDraw) {
  ownerDraw_ = ownerDraw;
  setPaintsItself(ownerDraw);
  invalidate();
}

bool Button::isPressed() const {
  auto* button = qobject_cast<QPushButton*>(widget());
  return button != nullptr && button->isDown();
}

void Button::click() {
  if (auto* button = qobject_cast<QPushButton*>(widget())) button->click();
}

void Button::onPaint(DrawContext& dc) {
  DrawItem item;
  item.rect = clientRect();
  item.selected = isPressed();
  item.disabled = !isEnabled();
  item.focused = hasFocus();
  item.text = text();
  onDrawItem(dc, item);
}

bool Button::onLeftButtonDoubleClick(Point) {
  if (!ownerDraw_ || !isEnabled()) return false;
  notifyParent(notify::kDoubleClicked);
  return true;
}

}  // namespace platform::ui
