#pragma once

#include <string>
#include <vector>

#include "platform/draw/Bitmap.h"
#include "platform/draw/DrawContext.h"

// Drawing helpers shared by the owner-drawn parts of the user interface: product images, wrapped
// text ending in "...", link text and a row of short items. No state; each draws into the
// context it is given with the font and colours selected there (DrawLink sets its own colour).
namespace VdraDrawTool {

using platform::ui::Bitmap;
using platform::ui::DrawContext;
using platform::ui::Rect;

// The product image scaled into `box` keeping its proportions (the drawn side rounded up to a
// multiple of 4), centred; "No image" without a bitmap. A one-pixel frame in the text colour
// goes round the box in both cases.
void DrawImage(DrawContext& dc, const Bitmap* bitmap, const Rect& box);

// `text` word by word in at most `maxLines` lines from the top of `rect`; when it does not fit,
// the last line ends in "...". Returns the height used (0 for maxLines < 1). With
// text::kCalcRect only measures.
int DrawWrappedText(DrawContext& dc, const std::string& text, const Rect& rect, unsigned flags, int maxLines);

// `text` as a link (#003366, underlined). `textWidth` and `textHeight` may give the text's
// known size (0 when unknown). On one line (text::kSingleLine) the underline runs from the
// rectangle's left edge, never beyond its right edge; otherwise each line is underlined and the
// lines advance by their height plus one. A word wider than the rectangle gets a line of its
// own, clipped. Returns the height of the text drawn.
int DrawLink(DrawContext& dc, const std::string& text, const Rect& rect, unsigned flags, int textWidth = 0,
             int textHeight = 0);

// The texts side by side from the left of `rect`, up to the first that does not fit; with
// `ellipsis`, room for "..." is kept and "..." follows when texts were left out.
void DrawItemRow(DrawContext& dc, const std::vector<std::string>& texts, const Rect& rect, unsigned flags,
                 bool ellipsis);

}  // namespace VdraDrawTool
