#include "platform/ui/GroupBox.h"

#include <QGroupBox>

#include "platform/ui/detail/QtConvert.h"

namespace platform::ui {

QWidget* GroupBox::makeWidget(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

void GroupBox::setText(const std::string& text) {
  if (auto* box = qobject_cast<QGroupBox*>(widget())) box->setTitle(detail::toQString(text));
}

std::string GroupBox::text() const {
  auto* box = qobject_cast<QGroupBox*>(widget());
  return box != nullptr ? detail::fromQString(box->title()) : std::string();
}

}  // namespace platform::ui
