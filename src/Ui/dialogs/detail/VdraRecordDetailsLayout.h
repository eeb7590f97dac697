#pragma once

#include <string>
#include <vector>

#include "Ui/controls/VdraTextMeasurer.h"

struct VdraResultRow;

// Where the Record Details dialog puts what it shows of one result row: the image block, the
// name and description beside it, then the price, the present attributes, who saved it and when,
// the website link, the tags after "ADD", the review and the additional information, each block
// below the one before. Rectangles in content coordinates (the client area before scrolling).
// Plain values; any thread.
struct VdraDetailsBlock {
  enum class Kind {
    Image,    // the product image (or "No image")
    Wrapped,  // text broken at words
    Line,     // text on one line
    Link,     // one-line link text
  };
  Kind kind;
  std::string text;
  platform::ui::Rect rect;
};

struct VdraRecordDetailsLayout {
  std::vector<VdraDetailsBlock> blocks;  // in drawing order; absent blocks are left out
  platform::ui::Rect websiteLink;
  platform::ui::Rect addLink;
  std::vector<platform::ui::Rect> tags;
  int contentHeight = 0;

  // The first block whose text starts with `prefix`, or null.
  const VdraDetailsBlock* find(const std::string& prefix) const;
};

// The attribute lines, in the order shown: attribute key and the line's label.
struct VdraDetailsAttribute {
  const char* key;
  const char* label;
};
inline constexpr VdraDetailsAttribute kDetailsAttributes[] = {{"discount", "Discount: "},
                                                              {"tax", "Tax: "},
                                                              {"shipping", "Shipping: "},
                                                              {"coupon", "Coupon/Promo Code: "}};

// `client` is the client area without the scroll bar; `lineHeight` and `charWidth` are the
// dialog font's measures.
VdraRecordDetailsLayout layoutRecordDetails(const VdraResultRow& row, const platform::ui::Rect& client,
                                            int lineHeight, int charWidth, const VdraTextMeasurer& measurer);
