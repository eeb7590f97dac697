#include "platform/ui/ListBox.h"

#include <QListWidget>

#include "platform/ui/detail/QtConvert.h"

namespace platform::ui {

namespace {
QListWidget* list(QWidget* w) { return qobject_cast<QListWidget*>(w); }
}  // namespace

QWidget* ListBox::makeWidget(QWidget* parent) {
  auto* box = new QListWidget(parent);
  box->setSelectionMode(QAbstractItemView::SingleSelection);
  box->setSortingEnabled(false);  // the toolkit sorts by locale; the box sorts by bytes itself
  // Programmatic changes run with the signals blocked, so these are the user's alone.
  QObject::connect(box, &QListWidget::itemSelectionChanged, [this] {
    if (notify_ && currentSelection() >= 0) notifyParent(notify::kSelChange);
  });
  QObject::connect(box, &QListWidget::itemDoubleClicked, [this] {
    if (notify_) notifyParent(notify::kDoubleClicked);
  });
  return box;
}

int ListBox::addString(const std::string& text) {
  auto* box = list(widget());
  if (box == nullptr) return kError;
  int index = box->count();
  if (sorted_) {
    index = 0;
    while (index < box->count() && itemText(index) <= text) ++index;
  }
  const QSignalBlocker quiet(box);
  box->insertItem(index, detail::toQString(text));
  return index;
}

int ListBox::deleteString(int index) {
  auto* box = list(widget());
  if (box == nullptr || index < 0 || index >= box->count()) return kError;
  const QSignalBlocker quiet(box);
  const bool wasSelected = currentSelection() == index;
  delete box->takeItem(index);
  // The desktop's list box selects nothing after its selected entry went; the toolkit would
  // select the next one.
  if (wasSelected) {
    box->setCurrentRow(-1);
    box->clearSelection();
  }
  return box->count();
}

void ListBox::resetContent() {
  if (auto* box = list(widget())) {
    const QSignalBlocker quiet(box);
    box->clear();
  }
}

int ListBox::count() const {
  auto* box = list(widget());
  return box != nullptr ? box->count() : 0;
}

std::string ListBox::itemText(int index) const {
  auto* box = list(widget());
  if (box == nullptr || index < 0 || index >= box->count()) return {};
  return detail::fromQString(box->item(index)->text());
}

int ListBox::currentSelection() const {
  auto* box = list(widget());
  if (box == nullptr) return kError;
  const auto selected = box->selectedItems();
  return selected.isEmpty() ? kError : box->row(selected.front());
}

int ListBox::setCurrentSelection(int index) {
  auto* box = list(widget());
  if (box == nullptr) return kError;
  const QSignalBlocker quiet(box);
  if (index < 0 || index >= box->count()) {
    box->setCurrentRow(-1);
    box->clearSelection();
    return kError;
  }
  box->setCurrentRow(index);
  return index;
}

}  // namespace platform::ui
