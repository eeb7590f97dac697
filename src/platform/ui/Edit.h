#pragma once

#include <string>
#include <utility>

#include "platform/ui/Window.h"

// A one-line edit. When the user changes its text, onTextUpdate() runs and the parent hears
// notify::kEditUpdate; text set by the program raises neither, so a handler that rewrites the
// text cannot call itself again. Positions count characters, not bytes.
namespace platform::ui {

class Edit : public Window {
 public:
  ControlKind kind() const override { return ControlKind::Edit; }
  void setText(const std::string& text) override;
  std::string text() const override;
  int textLength() const;

  // The selection as (start, end); equal when nothing is selected (the caret's position).
  std::pair<int, int> selection() const;
  // Selects from start to end (end -1: to the end of the text); the caret goes to end.
  void setSelection(int start, int end);
  void setPassword(bool hidden);

 protected:
  QWidget* makeWidget(QWidget* parent) override;
  virtual void onTextUpdate() {}
};

}  // namespace platform::ui
