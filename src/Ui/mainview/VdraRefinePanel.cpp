#include "Ui/mainview/VdraRefinePanel.h"

#include <algorithm>

using platform::ui::Point;
using platform::ui::Rect;

namespace {

// Sorts with `before` and finds the selected word again by its text.
template <typename Less>
void sortKeepingSelection(VdraRefineData& data, Less before) {
  const bool selected = data.selectedWord >= 0 && data.selectedWord < static_cast<int>(data.words.size());
  const std::string word =
      selected ? data.words[static_cast<std::size_t>(data.selectedWord)].first : std::string();
  std::stable_sort(data.words.begin(), data.words.end(), before);
  if (!selected) return;
  const auto it =
      std::find_if(data.words.begin(), data.words.end(), [&](const auto& w) { return w.first == word; });
  data.selectedWord = it == data.words.end() ? -1 : static_cast<int>(it - data.words.begin());
}

std::string wordText(const std::pair<std::string, int>& word) {
  return word.first + "(" + std::to_string(word.second) + ")";
}

}  // namespace

void SortWordsByOccurrences(VdraRefineData& data) {
  sortKeepingSelection(data, [](const auto& a, const auto& b) { return a.second > b.second; });
  data.sortOrder = 0;
}

void ToggleWordSort(VdraRefineData& data) {
  if (data.sortOrder == 1) {
    SortWordsByOccurrences(data);
    return;
  }
  sortKeepingSelection(data, [](const auto& a, const auto& b) { return a.first < b.first; });
  data.sortOrder = 1;
}

void VdraRefinePanel::setData(VdraRefineData* data) {
  data_ = data;
  if (data_ != nullptr && data_->sortOrder == 255) SortWordsByOccurrences(*data_);
  laidOut_ = false;
}

void VdraRefinePanel::toggleHidden() {
  hidden_ = !hidden_;
  laidOut_ = false;
}

Rect VdraRefinePanel::addPiece(std::string text, int x, int y, Style style,
                               const VdraTextMeasurer& measurer) {
  const platform::ui::Size extent = measurer.lineExtent(text);
  const Rect box{x, y, x + extent.cx, y + extent.cy};
  pieces_.push_back(Piece{std::move(text), box, style});
  return box;
}

void VdraRefinePanel::layout(const Rect& area, const VdraTextMeasurer& normal, const VdraTextMeasurer& bold,
                             int w) {
  pieces_.clear();
  moreBox_ = allBox_ = sortBox_ = foldBox_ = Rect{};
  wordBoxes_.clear();
  rangeBoxes_.fill(Rect{});
  moreShown_ = false;
  laidOut_ = true;
  if (data_ == nullptr) return;

  const Rect inner = area.inflated(-2, -1);
  if (hidden_) {
    foldBox_ = addPiece(kShowText, inner.left, inner.top, Style::Link, normal);
    return;
  }
  const int h = normal.lineExtent("Ag").cy;
  const int pitch = std::max(h, (inner.height() - h) / 3);
  const int gap = 3 * w;

  // Heading and the fold link.
  int y = inner.top;
  const Rect heading = addPiece(kHeading, inner.left, y, Style::Heading, bold);
  foldBox_ = addPiece(kHideText, heading.right + 2, y, Style::Link, normal);

  // "ALL", the words that fit, "More..." when some do not, and the sort link at the right end.
  y += pitch;
  const bool anySelected =
      data_->selectedWord >= 0 && data_->selectedWord < static_cast<int>(data_->words.size());
  const Rect all = addPiece(kAllText, inner.left, y, anySelected ? Style::Link : Style::Plain, normal);
  if (anySelected) allBox_ = all;
  const char* sortText = data_->sortOrder == 0 ? kSortAlphabetically : kSortByOccurrences;
  const int sortWidth = normal.lineExtent(sortText).cx;
  const int limit = inner.right - sortWidth - gap;

  std::vector<int> lefts;  // where each word that fits starts
  std::vector<std::string> texts;
  int x = all.right + gap;
  for (const auto& word : data_->words) {
    std::string text = wordText(word);
    const int width = normal.lineExtent(text).cx;
    if (x + width > limit) break;
    lefts.push_back(x);
    texts.push_back(std::move(text));
    x += width + gap;
  }
  std::size_t shown = texts.size();
  if (shown < data_->words.size()) {
    moreShown_ = true;
    const int moreWidth = normal.lineExtent(kMoreText).cx;
    // "More..." starts where the word after the last one kept would have started.
    auto moreLeft = [&](std::size_t count) { return count < lefts.size() ? lefts[count] : x; };
    while (shown > 0 && moreLeft(shown) + moreWidth > limit) --shown;
    moreBox_ = addPiece(kMoreText, moreLeft(shown), y, Style::Link, normal);
  }
  wordBoxes_.assign(data_->words.size(), Rect{});
  for (std::size_t i = 0; i < shown; ++i) {
    const bool selected = static_cast<int>(i) == data_->selectedWord;
    wordBoxes_[i] = addPiece(std::move(texts[i]), lefts[i], y, selected ? Style::Plain : Style::Link, normal);
  }
  sortBox_ = addPiece(sortText, inner.right - sortWidth, y, Style::Link, normal);

  // The time ranges.
  y += pitch;
  addPiece(kTimeframeHeading, inner.left, y, Style::Heading, bold);
  y += pitch;
  x = inner.left;
  for (std::size_t i = 0; i < kTimeRanges.size(); ++i) {
    const bool current = static_cast<int>(i) == data_->timeRangeIndex;
    rangeBoxes_[i] = addPiece(kTimeRanges[i], x, y, current ? Style::Plain : Style::Link, normal);
    x = rangeBoxes_[i].right + gap;
  }
}

VdraRefinePanel::Hit VdraRefinePanel::hitTest(Point at) const {
  if (data_ == nullptr || !laidOut_) return {};
  if (moreShown_ && moreBox_.contains(at)) return {kMore, -1};
  if (data_->selectedWord >= 0 && allBox_.contains(at)) return {kAll, -1};
  if (sortBox_.contains(at)) return {kSort, -1};
  if (foldBox_.contains(at)) return {kFold, -1};
  if (hidden_) return {};
  for (std::size_t i = 0; i < wordBoxes_.size(); ++i) {
    if (static_cast<int>(i) != data_->selectedWord && wordBoxes_[i].contains(at))
      return {kWord, static_cast<int>(i)};
  }
  for (std::size_t i = 0; i < rangeBoxes_.size(); ++i) {
    if (static_cast<int>(i) != data_->timeRangeIndex && rangeBoxes_[i].contains(at)) {
      return {kTimeRange, static_cast<int>(i)};
    }
  }
  return {};
}

bool VdraRefinePanel::overLink(Point at) const { return hitTest(at).code != kNothing; }

Rect VdraRefinePanel::wordBox(int index) const {
  if (index < 0 || index >= static_cast<int>(wordBoxes_.size())) return {};
  return wordBoxes_[static_cast<std::size_t>(index)];
}
