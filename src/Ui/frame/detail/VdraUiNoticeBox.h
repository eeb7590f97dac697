#pragma once

#include "engine/account/VdraNoticeBox.h"

// The engine's notices as message boxes: OK, warning icon, caption "vindara". Installed by the
// application at start-up for its lifetime; the account calls use it on the GUI thread.
class VdraUiNoticeBox final : public Vdra::VdraNoticeBox {
 public:
  VdraUiNoticeBox() : previous_(Vdra::setNoticeBox(this)) {}
  ~VdraUiNoticeBox() override { Vdra::setNoticeBox(previous_); }
  VdraUiNoticeBox(const VdraUiNoticeBox&) = delete;
  VdraUiNoticeBox& operator=(const VdraUiNoticeBox&) = delete;

  void showNotice(const std::string& text) override;

 private:
  Vdra::VdraNoticeBox* previous_;
};
