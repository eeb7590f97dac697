#include "platform/ui/CheckBox.h"

#include <QCheckBox>

#include "platform/ui/detail/QtConvert.h"

namespace platform::ui {

namespace {
QCheckBox* box(QWidget* w) { return qobject_cast<QCheckBox*>(w); }
}  // namespace

QWidget* CheckBox::makeWidget(QWidget* parent) {
  auto* check = new QCheckBox(parent);
  // `clicked` comes from the user alone (and from click()), after the toggle.
  QObject::connect(check, &QCheckBox::clicked, [this] { notifyParent(notify::kClicked); });
  return check;
}

void CheckBox::setText(const std::string& text) {
  if (auto* check = box(widget())) check->setText(detail::toQString(text));
}

std::string CheckBox::text() const {
  auto* check = box(widget());
  return check != nullptr ? detail::fromQString(check->text()) : std::string();
}

int CheckBox::getCheck() const {
  auto* check = box(widget());
  return check != nullptr && check->isChecked() ? 1 : 0;
}

void CheckBox::setCheck(int check) {
  if (auto* b = box(widget())) b->setChecked(check == 1);
}

void CheckBox::click() {
  if (auto* check = box(widget())) check->click();
}

}  // namespace platform::ui
