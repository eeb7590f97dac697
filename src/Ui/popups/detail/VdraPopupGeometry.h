#pragma once

// Where a slide-in popup comes from: the screen edge next to the taskbar, found from the screen
// size and the work area, and the popup's start and fully shown positions at that edge. Plain
// values, no display needed; used by the popup's slide on the GUI thread.

namespace Vdra {

// The edge a popup slides out of (the taskbar's edge; bottom also without a taskbar).
enum PopupEdge { POPUP_EDGE_TOP = 1, POPUP_EDGE_LEFT = 2, POPUP_EDGE_RIGHT = 3, POPUP_EDGE_BOTTOM = 4 };

struct PopupArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The taskbar's edge: a work area narrower than the screen lies at the right edge when it starts
// at x 0, else at the left; one lower than the screen and not starting at y 0 at the top; any
// other (also no taskbar at all) at the bottom.
PopupEdge popupEdge(int screenWidth, int screenHeight, const PopupArea& workArea);

// A popup's way in: it starts at (startX, startY) (hidden behind the edge; at the bottom edge it
// starts inside the work area with all its rows hidden) and is fully shown at (shownX, shownY).
struct PopupPlacement {
  PopupEdge edge = POPUP_EDGE_BOTTOM;
  int width = 0;
  int height = 0;
  int startX = 0;
  int startY = 0;
  int shownX = 0;
  int shownY = 0;
  int hiddenRows = 0;  // rows hidden at the start (bottom edge only)
};

PopupPlacement placePopup(PopupEdge edge, const PopupArea& workArea, int width, int height);

}  // namespace Vdra
