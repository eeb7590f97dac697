#pragma once

#include <QLineEdit>

#include <algorithm>
#include <utility>

// The selection of a toolkit line edit as (start, end) in characters. Internal to the layer.
namespace platform::ui::detail {

inline std::pair<int, int> lineEditSelection(const QLineEdit* edit) {
  if (edit == nullptr) return {0, 0};
  if (!edit->hasSelectedText()) return {edit->cursorPosition(), edit->cursorPosition()};
  const int start = edit->selectionStart();
  return {start, start + static_cast<int>(edit->selectedText().size())};
}

// end -1 (or beyond the text) selects to the end; the caret goes to end.
inline void setLineEditSelection(QLineEdit* edit, int start, int end) {
  if (edit == nullptr) return;
  const int length = static_cast<int>(edit->text().size());
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, end);
  edit->setSelection(start, end - start);
}

}  // namespace platform::ui::detail
