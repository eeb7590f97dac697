#pragma once

#include <string>
#include <vector>

#include "platform/ui/Window.h"

// A column header: a row of sections, each a caption over a column of the given width, drawn
// left to right in the window's font and the colours set. A click or a double click on a section
// reaches the parent's onCommand(id, kItemClick or kItemDoubleClick, this), with the section in
// clickedSection(). While disabled it draws its captions greyed and reports nothing. GUI thread.
namespace platform::ui {

class HeaderControl : public Window {
 public:
  static constexpr int kItemClick = -20;
  static constexpr int kItemDoubleClick = -21;

  struct Section {
    std::string caption;
    int width = 0;
  };

  void setSections(std::vector<Section> sections);
  const std::vector<Section>& sections() const { return sections_; }
  void setColors(Color background, Color text);
  // The section's box in the header's client coordinates; empty for an unknown index.
  Rect sectionRect(int index) const;
  // The section under `at`, or -1 (right of the last section, or outside the header).
  int sectionAt(Point at) const;
  // The section of the notification being delivered.
  int clickedSection() const { return clicked_; }

 protected:
  void onAttached() override;
  void onPaint(DrawContext& dc) override;
  bool onLeftButtonDown(Point at) override;
  bool onLeftButtonDoubleClick(Point at) override;

 private:
  bool report(Point at, int code);

  std::vector<Section> sections_;
  Color background_ = colors::kButtonFace;
  Color text_ = colors::kWindowText;
  int clicked_ = -1;
};

}  // namespace platform::ui
