#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Ui/controls/CScrollDialog.h"
#include "Ui/dialogs/detail/VdraKeywordsLayout.h"
#include "platform/ui/Static.h"

// "Refine Search": every word of a search's word statistics as "word(count)", the word in use
// plain and the others as links; clicking a link picks that word (`selectedIndex`) and ends the
// dialog with OK. Made on the caller's stack for one showing; GUI thread.
class VdraAllKeywordsDlg : public CScrollDialog {
 public:
  static constexpr int kHiddenStatic = 1109;

  // `owner`: the window it is placed over and kept above, or none.
  VdraAllKeywordsDlg(std::vector<std::pair<std::string, int>> words, int selected,
                     platform::ui::Window* owner = nullptr);

  int selectedIndex;  // in: the word in use, or -1; out: the word clicked

  const VdraKeywordsLayout& layout() const { return layout_; }

 protected:
  bool onInitDialog() override;
  platform::ui::Color backgroundColor() const override;
  void paintContent(platform::ui::DrawContext& dc, int top, int bottom) override;
  void onContentMouseMove(platform::ui::Point at) override;
  bool onContentClick(platform::ui::Point at) override;

 private:
  std::vector<std::pair<std::string, int>> words_;
  VdraKeywordsLayout layout_;
  platform::ui::Static hidden_;
};
