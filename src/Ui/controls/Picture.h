#pragma once

#include "platform/draw/Bitmap.h"
#include "platform/draw/DrawContext.h"

// Bitmaps drawn into a rectangle: copied one to one when the rectangle has the bitmap's size,
// stretched otherwise. No state; GUI thread (the context's).
namespace Picture {

using platform::ui::Bitmap;
using platform::ui::DrawContext;
using platform::ui::Rect;

// The artwork with resource number `id`, decoded once; a null bitmap when there is none.
const Bitmap& LoadBitmapResource(int id);

void DrawBitmap(DrawContext& dc, const Bitmap& bitmap, const Rect& target);

// The artwork with resource number `id`. False, drawing nothing, without a context; false with
// the trace line "ERROR: Can Not Find The Bitmap Resource\n" when there is no such artwork.
bool DrawBitmapResource(DrawContext* dc, int id, const Rect& target);

// False, drawing nothing, without a context or without a bitmap.
bool DrawBitmapHandle(DrawContext* dc, const Bitmap* bitmap, const Rect& target);

}  // namespace Picture
