#include "Ui/controls/CVdraEdit.h"

#include <algorithm>

#include "Ui/controls/detail/TextCompletion.h"

using namespace platform::ui;

CVdraEdit::CVdraEdit(std::vector<std::string> texts) : texts_(std::move(texts)) {
  std::sort(texts_.begin(), texts_.end());
}

bool CVdraEdit::Contains(const std::string& text) const {
  return std::binary_search(texts_.begin(), texts_.end(), text);
}

bool CVdraEdit::onKeyDown(Key key) {
  completion_ = key != Key::Delete && key != Key::Backspace;
  return false;
}

void CVdraEdit::onTextUpdate() {
  // The text set below raises no update here, but the guard keeps it so if that ever changes.
  if (!completion_ || completing_) return;
  completing_ = true;
  const std::string typed = text();
  const int typedLength = textLength();
  const auto before = selection();
  const auto match = Vdra::completion::firstMatch(texts_, typed);
  setText(match ? texts_[*match] : typed);
  const auto after = Vdra::completion::selectionAfter(before, typedLength);
  setSelection(after.first, after.second);
  completing_ = false;
}
