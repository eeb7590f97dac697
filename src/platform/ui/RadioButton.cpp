#include "platform/ui/RadioButton.h"

#include <QRadioButton>

#include "platform/ui/detail/QtConvert.h"

namespace platform::ui {

namespace {
QRadioButton* radio(QWidget* w) { return qobject_cast<QRadioButton*>(w); }
}  // namespace

QWidget* RadioButton::makeWidget(QWidget* parent) {
  auto* button = new QRadioButton(parent);
  // The group is kept here, not by the toolkit, whose exclusive groups cannot show none ticked.
  button->setAutoExclusive(false);
  QObject::connect(button, &QRadioButton::clicked, [this] { userClicked(); });
  return button;
}

void RadioButton::userClicked() {
  setCheck(1);  // a click on a ticked button leaves it ticked
  if (QWidget* parentWidget = widget()->parentWidget()) {
    for (QRadioButton* other : parentWidget->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
      if (other != widget()) other->setChecked(false);
    }
  }
  notifyParent(notify::kClicked);
}

void RadioButton::setText(const std::string& text) {
  if (auto* button = radio(widget())) button->setText(detail::toQString(text));
}

std::string RadioButton::text() const {
  auto* button = radio(widget());
  return button != nullptr ? detail::fromQString(button->text()) : std::string();
}

int RadioButton::getCheck() const {
  auto* button = radio(widget());
  return button != nullptr && button->isChecked() ? 1 : 0;
}

void RadioButton::setCheck(int check) {
  if (auto* button = radio(widget())) button->setChecked(check == 1);
}

void RadioButton::click() {
  if (auto* button = radio(widget())) button->click();
}

int checkedIndex(std::initializer_list<const RadioButton*> buttons) {
  int index = 0;
  for (const RadioButton* button : buttons) {
    if (button->getCheck() == 1) return index;
    ++index;
  }
  return -1;
}

}  // namespace platform::ui
