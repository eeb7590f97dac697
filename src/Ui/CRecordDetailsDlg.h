#pragma once

#include "Ui/CScrollDialog.h"
#include "Ui/VdraRecordDetailsLayout.h"
#include "platform/ui/Static.h"

struct VdraResultRow;

// "Record Details": everything known about one result row, drawn by the dialog and scrolled,
// with two links: the row's website (the dialog ends with kWebsite) and "ADD" (ends with kAddTag).
// The row is not owned; the caller keeps it alive while the dialog is open. Made on the caller's
// stack for one showing; GUI thread.
class CRecordDetailsDlg : public CScrollDialog {
 public:
  static constexpr int kWebsite = 3;
  static constexpr int kAddTag = 4;
  static constexpr int kHiddenStatic = 1109;

  CRecordDetailsDlg(const VdraResultRow* row, platform::ui::Window* parent);

  const VdraRecordDetailsLayout& layout() const { return layout_; }
  // Paints the content between rows `top` and `bottom` (for tests and benchmarks).
  void paintRange(platform::ui::DrawContext& dc, int top, int bottom) { paintContent(dc, top, bottom); }

 protected:
  bool onInitDialog() override;
  platform::ui::Color backgroundColor() const override;
  void paintContent(platform::ui::DrawContext& dc, int top, int bottom) override;
  void onContentMouseMove(platform::ui::Point at) override;
  bool onContentClick(platform::ui::Point at) override;

 private:
  const VdraResultRow* row_;
  VdraRecordDetailsLayout layout_;
  platform::ui::Static hidden_;
};
