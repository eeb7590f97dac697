#include "platform/ui/Edit.h"

#include <QLineEdit>

#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/LineEditSelection.h"

namespace platform::ui {

namespace {
QLineEdit* lineEdit(QWidget* w) { return qobject_cast<QLineEdit*>(w); }
}  // namespace

QWidget* Edit::makeWidget(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setFrame(true);
  QObject::connect(edit, &QLineEdit::textEdited, [this] {
    onTextUpdate();
    notifyParent(notify::kEditUpdate);
  });
  return edit;
}

void Edit::setText(const std::string& text) {
  if (auto* edit = lineEdit(widget())) edit->setText(detail::toQString(text));
}

std::string Edit::text() const {
  auto* edit = lineEdit(widget());
  return edit != nullptr ? detail::fromQString(edit->text()) : std::string();
}

int Edit::textLength() const {
  auto* edit = lineEdit(widget());
  return edit != nullptr ? static_cast<int>(edit->text().size()) : 0;
}

std::pair<int, int> Edit::selection() const { return detail::lineEditSelection(lineEdit(widget())); }

void Edit::setSelection(int start, int end) { detail::setLineEditSelection(lineEdit(widget()), start, end); }

void Edit::setPassword(bool hidden) {
  if (auto* edit = lineEdit(widget())) edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

}  // namespace platform::ui
