#include "Ui/controls/CVdraSearchBox.h"

#include "Ui/controls/detail/TextCompletion.h"

using namespace platform::ui;

void CVdraSearchBox::onAttached() {
  CVdraComboBox::onAttached();
  setSorted(false);
}

int CVdraSearchBox::AddHistory(const std::string& text) {
  if (history_.empty()) {
    const int clear = insertString(0, kClearEntry);
    if (clear < 0) return clear;
    history_.push_back(text);
    const int inserted = insertString(1, text);
    if (inserted < 0) {
      history_.clear();
      deleteString(0);
    }
    return inserted;
  }
  const std::size_t at = Vdra::completion::insertionPoint(history_, text);
  history_.insert(history_.begin() + static_cast<std::ptrdiff_t>(at), text);
  const int inserted = insertString(static_cast<int>(at) + 1, text);
  if (inserted < 0) history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(at));
  return inserted;
}

void CVdraSearchBox::ClearHistory() {
  history_.clear();
  resetContent();
  setText({});
}

bool CVdraSearchBox::SetEnterCommand(Window* button, int commandId) {
  if (button == nullptr || commandId == 0) return false;
  enterButton_ = button;
  enterCommand_ = commandId;
  return true;
}

void CVdraSearchBox::onStringDeleted(int index) {
  // Combo entry i + 1 is history entry i; keep the two in step.
  const int entry = index - 1;
  if (entry < 0 || entry >= static_cast<int>(history_.size())) return;
  history_.erase(history_.begin() + entry);
  // Without history there is no "Clear search history" either; otherwise the next entry added
  // would bring a second one.
  if (history_.empty() && count() > 0 && itemText(0) == kClearEntry) ComboBox::deleteString(0);
}

bool CVdraSearchBox::onKeyDown(Key key) {
  completion_ = key != Key::Delete && key != Key::Backspace;
  switch (key) {
    case Key::Enter:
      if (enterButton_ != nullptr && parent() != nullptr) {
        parent()->dispatchCommand(enterCommand_, notify::kClicked, enterButton_);
      }
      return false;
    case Key::Up:
    case Key::Down: {
      const int selected = currentSelection();
      if (selected < 0 && count() > 1) {
        setCurrentSelection(1);
        return true;
      }
      // The selection never moves up onto "Clear search history".
      return key == Key::Up && selected == 1;
    }
    default:
      return false;
  }
}

void CVdraSearchBox::onEditUpdate() {
  if (!completion_) return;
  const std::string typed = text();
  const int typedLength = textLength();
  const auto before = editSelection();
  bool completed = false;
  if (auto match = Vdra::completion::firstMatch(history_, typed)) {
    completed = setCurrentSelection(static_cast<int>(*match) + 1) >= 0;
  }
  if (!completed) {
    setText(typed);
    setEditSelection(before.first, before.second);
  }
  const auto after = Vdra::completion::selectionAfter(before, typedLength);
  setEditSelection(after.first, after.second);
}
