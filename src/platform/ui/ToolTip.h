#pragma once

#include <functional>
#include <string>

#include "platform/draw/Geometry.h"

// A tooltip control: windows that have it attached (Window::attachToolTip) show its text when the
// pointer rests on them. The text comes from a source function, asked each time with the window
// and the point (so one tooltip serves many areas, like "Close Tab" over a close box). Owned by
// the window that creates it; GUI thread only.
namespace platform::ui {

class Window;

class ToolTip {
 public:
  using TextSource = std::function<std::string(Window& over, Point at)>;

  void setTextSource(TextSource source) { source_ = std::move(source); }
  void setActive(bool active) { active_ = active; }
  bool active() const { return active_; }

  // The text for `at` in `over`; empty for none (or while inactive).
  std::string textAt(Window& over, Point at) const;

  // A window passes its mouse moves here; a tip being shown follows the text under the pointer.
  void relayMouse(Window& over, Point at);
  int relayedCount() const { return relayed_; }

 private:
  TextSource source_;
  bool active_ = true;
  int relayed_ = 0;
};

}  // namespace platform::ui
