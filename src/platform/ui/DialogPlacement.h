#pragma once

#include <optional>

#include "platform/draw/Geometry.h"

// Where a dialog goes when it is first shown, as the desktop places dialogs: centred on its
// owner's window when it has one on screen, otherwise centred on the work area (the screen less
// panels and docks); then moved as little as needed to lie within the work area, its top-left
// corner inside when it is larger than the area. Plain values; any thread.
namespace platform::ui {

// `owner`: the owner's window rectangle in screen coordinates, none when the dialog has no
// owner or the owner is hidden or minimised. `dialog`: the dialog's size. `workArea`: the work
// area of the screen the dialog goes to. Returns the dialog's top-left corner.
Point placeDialog(const std::optional<Rect>& owner, Size dialog, const Rect& workArea);

}  // namespace platform::ui
