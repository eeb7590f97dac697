#include "Ui/popups/detail/VdraPopupGeometry.h"

namespace Vdra {

PopupEdge popupEdge(int screenWidth, int screenHeight, const PopupArea& workArea) {
  if (workArea.right - workArea.left < screenWidth)
    return workArea.left == 0 ? POPUP_EDGE_RIGHT : POPUP_EDGE_LEFT;
  if (workArea.bottom - workArea.top < screenHeight && workArea.top != 0) return POPUP_EDGE_TOP;
  return POPUP_EDGE_BOTTOM;
}

PopupPlacement placePopup(PopupEdge edge, const PopupArea& workArea, int width, int height) {
  PopupPlacement place;
  place.edge = edge;
  place.width = width;
  place.height = height;
  switch (edge) {
    case POPUP_EDGE_RIGHT:
      place.startX = workArea.right;
      place.startY = workArea.bottom - height;
      place.shownX = workArea.right - width;
      place.shownY = place.startY;
      break;
    case POPUP_EDGE_LEFT:
      place.startX = workArea.left - width;
      place.startY = workArea.bottom - height;
      place.shownX = workArea.left;
      place.shownY = place.startY;
      break;
    case POPUP_EDGE_TOP:
      place.startX = workArea.right - width;
      place.startY = workArea.top - height;
      place.shownX = place.startX;
      place.shownY = workArea.top;
      break;
    case POPUP_EDGE_BOTTOM:
      place.startX = workArea.right - width;
      place.startY = workArea.bottom;
      place.shownX = place.startX;
      place.shownY = workArea.bottom - height;
      place.hiddenRows = height;
      break;
  }
  return place;
}

}  // namespace Vdra
