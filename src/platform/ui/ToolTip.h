#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/draw/Geometry.h"

// A tooltip control: windows that have it attached (Window::attachToolTip) show its text when the
// pointer rests on them. The text comes from a source function, asked each time with the window
// and the point (so one tooltip serves many areas, like "Close Tab" over a close box), or from
// tools: numbered rectangles of a window whose texts a tool callback gives by number (asked
// first; the source serves the points that no tool covers). Owned by the window that creates it;
// GUI thread only.
namespace platform::ui {

class Window;

class ToolTip {
 public:
  using TextSource = std::function<std::string(Window& over, Point at)>;
  // The text of tool `id`; `at` is the pointer in the tool's window.
  using ToolText = std::function<std::string(int id, Point at)>;

  void setTextSource(TextSource source) { source_ = std::move(source); }
  void setToolText(ToolText text) { toolText_ = std::move(text); }
  void setActive(bool active) { active_ = active; }

  // Tool `id` covers `rect` of `owner` (client coordinates); an existing tool of that window and
  // id moves there.
  void addTool(const Window& owner, int id, const Rect& rect);
  void removeTool(const Window& owner, int id);
  bool hasTool(const Window& owner, int id) const;
  // The tool of `owner` under `at`, or -1.
  int toolAt(const Window& owner, Point at) const;
  bool active() const { return active_; }

  // The text for `at` in `over`; empty for none (or while inactive).
  std::string textAt(Window& over, Point at) const;

  // A window passes its mouse moves here; a tip being shown follows the text under the pointer.
  void relayMouse(Window& over, Point at);

 private:
  struct Tool {
    const Window* owner;
    int id;
    Rect rect;
  };
  TextSource source_;
  ToolText toolText_;
  std::vector<Tool> tools_;
  bool active_ = true;
};

}  // namespace platform::ui
