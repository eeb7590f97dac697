#pragma once

#include <array>
#include <string>
#include <vector>

#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraTextMeasurer.h"

// Sorts the words by count, largest first (equal counts keep their order); sortOrder becomes 0.
// The selected word stays selected.
void SortWordsByOccurrences(VdraRefineData& data);
// The refine panel's sort link: alphabetical (byte-wise) after sortOrder 0 or 255, by count after
// 1; equal elements keep their order and the selected word stays selected.
void ToggleWordSort(VdraRefineData& data);

// The refine panel of the main view: the word suggestions and time ranges of the current tab's
// result set, folded to one link or open. It lays its texts out once per data change or resize
// (with the measurers of the view's normal and bold fonts) and keeps the boxes of its links, which
// are the areas that clicks and the hand cursor test. The data belongs to the query (the
// document's); the panel only points at it. Owned by the main view; GUI thread.
class VdraRefinePanel {
 public:
  // What a click hit, in the order hitTest tries them: 2, 1, 3, 4, 6, 5.
  enum HitCode { kNothing = 0, kAll = 1, kMore = 2, kSort = 3, kFold = 4, kTimeRange = 5, kWord = 6 };
  struct Hit {
    int code = kNothing;
    int index = -1;  // the word or the time range
  };
  enum class Style { Heading, Plain, Link };
  struct Piece {
    std::string text;
    platform::ui::Rect box;
    Style style = Style::Plain;
  };

  static constexpr const char* kShowText = "Show Refine Search Panel";
  static constexpr const char* kHideText = "hide";
  static constexpr const char* kHeading = "Refine Search";
  static constexpr const char* kAllText = "ALL";
  static constexpr const char* kMoreText = "More...";
  static constexpr const char* kSortAlphabetically = "Sort Alphabetically";
  static constexpr const char* kSortByOccurrences = "Sort By Occurrences";
  static constexpr const char* kTimeframeHeading = "Select Timeframe";
  static constexpr std::array<const char*, 6> kTimeRanges = {"All",         "Today",        "Past 2 Days",
                                                             "Past 7 Days", "Past 30 Days", "Past Year"};

  // Takes a result set's data (null: none); data never sorted is sorted by occurrences first.
  void setData(VdraRefineData* data);
  VdraRefineData* data() const { return data_; }

  bool hidden() const { return hidden_; }
  void toggleHidden();
  bool laidOut() const { return laidOut_; }
  void invalidateLayout() { laidOut_ = false; }
  bool moreShown() const { return moreShown_; }

  // Lays the panel out in `area` (the refine panel's rectangle in view coordinates); `w` is the
  // normal font's average character width.
  void layout(const platform::ui::Rect& area, const VdraTextMeasurer& normal, const VdraTextMeasurer& bold,
              int w);

  // What lies under `at`; kNothing without data or layout.
  Hit hitTest(platform::ui::Point at) const;
  // True over any live link (the hand cursor).
  bool overLink(platform::ui::Point at) const;

  // The texts to draw, with their boxes and looks.
  const std::vector<Piece>& pieces() const { return pieces_; }
  // The box of word `index` as laid out (empty when the word is not shown).
  platform::ui::Rect wordBox(int index) const;
  const platform::ui::Rect& timeRangeBox(int index) const {
    return rangeBoxes_[static_cast<std::size_t>(index)];
  }
  const platform::ui::Rect& moreBox() const { return moreBox_; }
  const platform::ui::Rect& allBox() const { return allBox_; }
  const platform::ui::Rect& sortBox() const { return sortBox_; }
  const platform::ui::Rect& foldBox() const { return foldBox_; }

 private:
  platform::ui::Rect addPiece(std::string text, int x, int y, Style style, const VdraTextMeasurer& measurer);

  VdraRefineData* data_ = nullptr;
  bool hidden_ = false;
  bool laidOut_ = false;
  bool moreShown_ = false;
  std::vector<Piece> pieces_;
  platform::ui::Rect moreBox_;
  platform::ui::Rect allBox_;
  platform::ui::Rect sortBox_;
  platform::ui::Rect foldBox_;
  std::vector<platform::ui::Rect> wordBoxes_;
  std::array<platform::ui::Rect, 6> rangeBoxes_{};
};
