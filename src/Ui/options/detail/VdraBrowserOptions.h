#pragma once

#include <array>
#include <memory>

#include "Ui/options/detail/VdraHelpOptions.h"
#include "Ui/options/detail/VdraOptionsPage.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Static.h"

// "Help Messages": per help message a "Show" and a "Hide" box used as a pair of radio buttons
// (help_config.ini). Opening fills missing keys with "1"; every click is saved at once.
class VdraBrowserOptions : public VdraOptionsPage {
 public:
  void OnInitPage() override;

 protected:
  bool onCommand(int id, int code, platform::ui::Window* source) override;

 private:
  struct Row {
    platform::ui::Static label;
    platform::ui::CheckBox show;
    platform::ui::CheckBox hide;
  };

  std::unique_ptr<VdraHelpOptions> options_;
  platform::ui::Static showTitle_;
  platform::ui::Static hideTitle_;
  std::array<Row, 4> rows_;
};
