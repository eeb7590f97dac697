#pragma once

#include <string>

#include "platform/ui/Window.h"

// A list box: one column of texts, one selected at a time. Sorted boxes keep their texts in byte
// order ("A" < "B" < "a"); others keep the order of adding. With notification on, the parent hears
// notify::kSelChange when the user selects an entry and notify::kDoubleClicked on a double click;
// changes made by the program raise nothing. GUI thread.
namespace platform::ui {

class ListBox : public Window {
 public:
  static constexpr int kError = -1;

  ControlKind kind() const override { return ControlKind::ListBox; }

  void setSorted(bool sorted) { sorted_ = sorted; }
  bool sorted() const { return sorted_; }
  void setNotify(bool notify) { notify_ = notify; }
  bool notifies() const { return notify_; }

  // Appends (or, sorted, inserts after the entries not greater) a text; its index.
  int addString(const std::string& text);
  // Removes one entry; the number left, or kError when there is no such entry.
  int deleteString(int index);
  void resetContent();
  int count() const;
  std::string itemText(int index) const;

  // The selected entry, or kError when none is.
  int currentSelection() const;
  // Selects an entry (-1 clears the selection); the index, or kError when there is no such
  // entry. No notification.
  int setCurrentSelection(int index);

 protected:
  QWidget* makeWidget(QWidget* parent) override;

 private:
  bool sorted_ = false;
  bool notify_ = false;
};

}  // namespace platform::ui
