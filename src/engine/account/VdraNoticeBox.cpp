#include "engine/account/VdraNoticeBox.h"

#include <atomic>

#include "platform/core/Trace.h"

namespace Vdra {
namespace {

std::atomic<VdraNoticeBox*> installedBox{nullptr};

}  // namespace

VdraNoticeBox* setNoticeBox(VdraNoticeBox* box) { return installedBox.exchange(box); }

void showNotice(const std::string& text) {
  if (VdraNoticeBox* box = installedBox.load()) {
    box->showNotice(text);
  } else {
    platform::tracef("notice: %s\n", text.c_str());
  }
}

}  // namespace Vdra
