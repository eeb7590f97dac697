#pragma once

namespace platform::ui {

class Window;

// Starts the window manager's interactive resize of the top-level window that holds `inside`, by
// its bottom-right corner, as a press on a size grip does. False when the platform cannot (no
// window yet, or a window manager without interactive resizing; the offscreen platform).
// GUI thread, while the left button is down.
bool startBottomRightResize(Window& inside);

}  // namespace platform::ui
