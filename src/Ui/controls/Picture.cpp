#include "Ui/controls/Picture.h"

#include <QtGlobal>

#include <map>

#include "platform/core/Trace.h"

// The artwork lives in this static library, whose resource registration the linker would drop
// unless something refers to it.
static void registerArtwork() { Q_INIT_RESOURCE(vindara_artwork); }

namespace Picture {

// Decoded artwork, by number: the tab strip draws its close boxes on every paint.
const Bitmap& LoadBitmapResource(int id) {
  static const bool registered = (registerArtwork(), true);
  (void)registered;
  static std::map<int, Bitmap> cache;  // GUI thread only
  auto it = cache.find(id);
  if (it == cache.end()) it = cache.emplace(id, Bitmap::fromResource(id)).first;
  return it->second;
}

void DrawBitmap(DrawContext& dc, const Bitmap& bitmap, const Rect& target) { dc.drawBitmap(bitmap, target); }

bool DrawBitmapResource(DrawContext* dc, int id, const Rect& target) {
  if (dc == nullptr) return false;
  const Bitmap& bitmap = LoadBitmapResource(id);
  if (bitmap.isNull()) {
    platform::trace("ERROR: Can Not Find The Bitmap Resource\n");
    return false;
  }
  DrawBitmap(*dc, bitmap, target);
  return true;
}

bool DrawBitmapHandle(DrawContext* dc, const Bitmap* bitmap, const Rect& target) {
  if (dc == nullptr || bitmap == nullptr || bitmap->isNull()) return false;
  DrawBitmap(*dc, *bitmap, target);
  return true;
}

}  // namespace Picture
