#pragma once

#include <string>
#include <utility>

#include "platform/ui/Window.h"

// A combo box: a list of texts with an edit (drop-down style) or without one (drop-down list
// style). The parent hears notify::kSelChange when the user picks an entry (with the mouse or
// the arrow keys) and notify::kEditUpdate when the user changes the edit's text. Keys typed into
// the edit pass through the box's onKeyDown() first (the box has the focus and hands them on). Positions in
// the edit count characters. As on the desktop, the rectangle a box is given includes its drop-down list: the
// box itself keeps its natural height and the list shows as many entries as fit below it (at least one; 12
// when the rectangle leaves no room below the box).
namespace platform::ui {

class ComboBox : public Window {
 public:
  static constexpr int kError = -1;

  explicit ComboBox(bool withEdit = true) : withEdit_(withEdit) {}
  ControlKind kind() const override { return ControlKind::ComboBox; }

  // Sorted boxes insert each added text at its place (byte order); the box starts unsorted.
  void setSorted(bool sorted) { sorted_ = sorted; }
  bool sorted() const { return sorted_; }

  // Appends (or with sorting inserts) a text; its index.
  int addString(const std::string& text);
  // Inserts at `index` (-1: at the end); the index, or kError when `index` is beyond the end.
  int insertString(int index, const std::string& text);
  // Removes one entry; the number left, or kError. onStringDeleted(index) runs afterwards.
  int deleteString(int index);
  void resetContent();
  int count() const;
  std::string itemText(int index) const;
  int findExact(const std::string& text) const;

  int currentSelection() const;
  // Selects an entry and shows its text in the edit (-1 clears the selection); the index, or
  // kError when there is no such entry. No notification.
  int setCurrentSelection(int index);

  // The edit's text.
  void setText(const std::string& text) override;
  std::string text() const override;
  int textLength() const;
  std::pair<int, int> editSelection() const;
  void setEditSelection(int start, int end);

 protected:
  QWidget* makeWidget(QWidget* parent) override;
  Rect widgetRect(const Rect& requested) override;
  virtual void onStringDeleted(int) {}
  virtual void onSelChange() {}
  virtual void onEditUpdate() {}

 private:
  bool withEdit_;
  bool sorted_ = false;
};

}  // namespace platform::ui
