#pragma once

#include <string>

#include "platform/ui/Window.h"

// A group box: a frame with a caption round controls that lie over it. The controls remain
// children of the dialog (siblings made after the box), so the box neither holds nor moves them
// and lets the mouse through to them. GUI thread.
namespace platform::ui {

class GroupBox : public Window {
 public:
  ControlKind kind() const override { return ControlKind::Static; }
  void setText(const std::string& text) override;
  std::string text() const override;

 protected:
  QWidget* makeWidget(QWidget* parent) override;
};

}  // namespace platform::ui
