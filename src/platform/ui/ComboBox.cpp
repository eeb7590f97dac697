#include "platform/ui/ComboBox.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/LineEditSelection.h"

namespace platform::ui {

namespace {
QComboBox* combo(QWidget* w) { return qobject_cast<QComboBox*>(w); }
}  // namespace

QWidget* ComboBox::makeWidget(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(withEdit_);
  box->setInsertPolicy(QComboBox::NoInsert);
  if (withEdit_) {
    // The toolkit's own completion would fight the program's.
    box->setCompleter(nullptr);
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, [this] {
      onEditUpdate();
      notifyParent(notify::kEditUpdate);
    });
  }
  QObject::connect(box, &QComboBox::activated, [this] {
    onSelChange();
    notifyParent(notify::kSelChange);
  });
  return box;
}

Rect ComboBox::widgetRect(const Rect& requested) {
  auto* box = combo(widget());
  if (box == nullptr) return requested;
  const int natural = box->sizeHint().height();
  const int room = requested.height() - natural;
  const int entryHeight = std::max(1, box->fontMetrics().height() + 2);
  box->setMaxVisibleItems(room > 0 ? std::max(1, room / entryHeight) : 12);
  return {requested.left, requested.top, requested.right, requested.top + natural};
}

int ComboBox::addString(const std::string& text) {
  auto* box = combo(widget());
  if (box == nullptr) return kError;
  int index = box->count();
  if (sorted_) {
    index = 0;
    while (index < box->count() && itemText(index) <= text) ++index;
  }
  box->insertItem(index, detail::toQString(text));
  return index;
}

int ComboBox::insertString(int index, const std::string& text) {
  auto* box = combo(widget());
  if (box == nullptr || index > box->count() || index < -1) return kError;
  if (index == -1) index = box->count();
  // Inserting into an empty editable box would make the new entry current and replace the
  // typed text; the desktop's combo box leaves both alone.
  const QString typed = withEdit_ ? box->currentText() : QString();
  const int current = box->currentIndex();
  box->insertItem(index, detail::toQString(text));
  if (current < 0 && box->currentIndex() >= 0) {
    box->setCurrentIndex(-1);
    if (withEdit_) box->setEditText(typed);
  }
  return index;
}

int ComboBox::deleteString(int index) {
  auto* box = combo(widget());
  if (box == nullptr || index < 0 || index >= box->count()) return kError;
  const QString typed = withEdit_ ? box->currentText() : QString();
  const bool wasCurrent = box->currentIndex() == index;
  box->removeItem(index);
  if (wasCurrent) box->setCurrentIndex(-1);
  if (withEdit_) box->setEditText(typed);
  onStringDeleted(index);
  return box->count();
}

void ComboBox::resetContent() {
  if (auto* box = combo(widget())) box->clear();
}

int ComboBox::count() const {
  auto* box = combo(widget());
  return box != nullptr ? box->count() : 0;
}

std::string ComboBox::itemText(int index) const {
  auto* box = combo(widget());
  if (box == nullptr || index < 0 || index >= box->count()) return {};
  return detail::fromQString(box->itemText(index));
}

int ComboBox::findExact(const std::string& text) const {
  for (int i = 0; i < count(); ++i) {
    if (itemText(i) == text) return i;
  }
  return kError;
}

int ComboBox::currentSelection() const {
  auto* box = combo(widget());
  return box != nullptr ? box->currentIndex() : kError;
}

int ComboBox::setCurrentSelection(int index) {
  auto* box = combo(widget());
  if (box == nullptr) return kError;
  if (index < 0 || index >= box->count()) {
    box->setCurrentIndex(-1);
    return kError;
  }
  box->setCurrentIndex(index);
  if (withEdit_) box->setEditText(box->itemText(index));
  return index;
}

void ComboBox::setText(const std::string& text) {
  auto* box = combo(widget());
  if (box != nullptr && withEdit_) box->setEditText(detail::toQString(text));
}

std::string ComboBox::text() const {
  auto* box = combo(widget());
  return box != nullptr ? detail::fromQString(box->currentText()) : std::string();
}

int ComboBox::textLength() const {
  auto* box = combo(widget());
  return box != nullptr ? static_cast<int>(box->currentText().size()) : 0;
}

std::pair<int, int> ComboBox::editSelection() const {
  auto* box = combo(widget());
  return detail::lineEditSelection(box != nullptr ? box->lineEdit() : nullptr);
}

void ComboBox::setEditSelection(int start, int end) {
  auto* box = combo(widget());
  detail::setLineEditSelection(box != nullptr ? box->lineEdit() : nullptr, start, end);
}

}  // namespace platform::ui
