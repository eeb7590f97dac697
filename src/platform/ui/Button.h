#pragma once

#include <string>

#include "platform/ui/Window.h"

// The push button, and what owner-drawn controls are told when they must draw.
namespace platform::ui {

// One owner-drawn item: which one, where, and its state.
struct DrawItem {
  int itemId = 0;  // a status bar's part, a tab's index; 0 for buttons
  Rect rect;
  bool selected = false;  // a button held down, the current tab
  bool disabled = false;
  bool focused = false;
  std::string text;
};

// A push button. Clicks reach the parent's onCommand(id, notify::kClicked); with owner drawing a
// double click reaches it as notify::kDoubleClicked instead of a second click.
class Button : public Window {
 public:
  ControlKind kind() const override { return ControlKind::Button; }
  void setText(const std::string& text) override;
  std::string text() const override;

  // The button's face comes from onDrawItem instead of the desktop's style.
  void setOwnerDraw(bool ownerDraw);
  bool ownerDraw() const { return ownerDraw_; }
  // Held down by the mouse or the space bar.
  bool isPressed() const;
  // Clicks it as the user would.
  void click();
  // A push button, or a button that shows as something else (a check box drawn by its owner):
  // Enter presses push buttons only (EnterKey.h).
  virtual bool isPushButton() const { return true; }

 protected:
  QWidget* makeWidget(QWidget* parent) override;
  void onPaint(DrawContext& dc) override;
  virtual void onDrawItem(DrawContext&, const DrawItem&) {}
  // Each click, just before the parent hears of it: the left button released inside the button
  // it was pressed on, the space bar released after its own press (its auto-repeats never click)
  // or click(). A press released outside the button is no click.
  virtual void onClicked() {}
  bool onLeftButtonDoubleClick(Point at) override;

 private:
  bool ownerDraw_ = false;
};

}  // namespace platform::ui
