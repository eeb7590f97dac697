#pragma once

#include <optional>

#include "Ui/controls/CScrollDialog.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/dialogs/detail/VdraRecordDetailsLayout.h"
#include "platform/ui/Static.h"

// "Record Details": everything known about one result row, drawn by the dialog and scrolled,
// with two links: the row's website (the dialog ends with kWebsite) and "ADD" (ends with kAddTag).
// The dialog shows a copy of the row: answers that arrive while it is open may replace the
// rows of the result list. Made on the caller's stack for one showing; GUI thread.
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
  std::optional<VdraResultRow> row_;  // none: nothing to show
  VdraRecordDetailsLayout layout_;
  platform::ui::Static hidden_;
};
