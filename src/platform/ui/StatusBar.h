#pragma once

#include <string>
#include <vector>

#include "platform/ui/Button.h"

// A status bar of parts. Each part has a text; an owner-drawn part is drawn by onDrawItem with
// its rectangle and text, the others show their text on the bar's background. Its accessible
// name is the parts' texts, one a line, after any text a derived bar draws besides them.
namespace platform::ui {

class StatusBar : public Window {
 public:
  StatusBar() { setPaintsItself(true); }
  ControlKind kind() const override { return ControlKind::StatusBar; }

  // The parts' right edges in client coordinates, left to right; -1 runs to the bar's end.
  bool setParts(const std::vector<int>& rightEdges);
  int partCount() const { return static_cast<int>(parts_.size()); }
  bool setPartText(int part, const std::string& text, bool ownerDraw = false);
  std::string partText(int part) const;
  // A part's rectangle: from the previous part's edge plus a 2-pixel gap (0 for the first) to
  // its own edge, 2 pixels below the top and 1 above the bottom.
  Rect partRect(int part) const;

 protected:
  void onPaint(DrawContext& dc) override;
  virtual void onDrawItem(DrawContext&, const DrawItem&) {}
  // A text that a derived bar draws besides its parts' texts; none here.
  virtual std::string leadingText() const { return {}; }
  // Publishes the texts anew; a derived bar calls it when its leadingText() changed.
  void publishTexts();

 private:
  struct Part {
    int rightEdge = -1;
    std::string text;
    bool ownerDraw = false;
  };
  std::vector<Part> parts_;
};

}  // namespace platform::ui
