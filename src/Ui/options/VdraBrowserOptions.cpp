#include "Ui/options/detail/VdraBrowserOptions.h"

using namespace platform::ui;

namespace {

struct HelpRow {
  const char* caption;
  int showId;
  int hideId;
  const char* key;
};
constexpr HelpRow kRows[] = {
    {"Capture Help", 1095, 1092, "captureVal"},
    {"Alert Help", 1096, 1093, "alertVal"},
    {"Launch Help", 1097, 1094, "launchVal"},
    {"Open vindara sidebar when Internet Explorer starts", 1101, 1102, "default_open"},
};

}  // namespace

void VdraBrowserOptions::OnInitPage() {
  options_ = std::make_unique<VdraHelpOptions>();
  showTitle_.create(this, -1, units(230, 10, 30, 10), "Show");
  hideTitle_.create(this, -1, units(270, 10, 30, 10), "Hide");
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const int y = 26 + 22 * static_cast<int>(i);
    rows_[i].label.create(this, -1, units(10, y, 210, 20), kRows[i].caption);
    rows_[i].show.create(this, kRows[i].showId, units(234, y, 12, 10));
    rows_[i].hide.create(this, kRows[i].hideId, units(274, y, 12, 10));
    const bool shown = options_->shows(kRows[i].key);
    rows_[i].show.setCheck(shown ? 1 : 0);
    rows_[i].hide.setCheck(shown ? 0 : 1);
  }
}

bool VdraBrowserOptions::onCommand(int id, int code, Window* source) {
  if (code == notify::kClicked) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const bool show = id == kRows[i].showId;
      if (!show && id != kRows[i].hideId) continue;
      // The clicked box stays ticked even when the click unticked it.
      rows_[i].show.setCheck(show ? 1 : 0);
      rows_[i].hide.setCheck(show ? 0 : 1);
      options_->setShown(kRows[i].key, show);
      return true;
    }
  }
  return VdraOptionsPage::onCommand(id, code, source);
}
