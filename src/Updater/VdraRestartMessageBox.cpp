#include "Updater/detail/VdraRestartMessageBox.h"

#include "Updater/detail/VdraProcessKill.h"
#include "platform/core/Process.h"
#include "platform/core/Trace.h"

namespace Vdra {

namespace {

using platform::ui::Rect;

// The layout in dialog units: the five texts from the top, the buttons at the bottom right.
constexpr std::array<Rect, VdraRestartMessageBox::kTexts.size()> kTextPlaces = {{
    {7, 7, 271, 17},
    {7, 22, 271, 50},
    {7, 58, 271, 68},
    {7, 76, 271, 86},
    {7, 86, 271, 96},
}};
constexpr Rect kRestartPlace{107, 150, 207, 164};
constexpr Rect kLaterPlace{214, 150, 271, 164};

}  // namespace

VdraRestartMessageBox::VdraRestartMessageBox(RestartTarget target) : target_(std::move(target)) {}

bool VdraRestartMessageBox::onInitDialog() {
  if (restart_.isCreated()) return true;  // a second run shows the same controls
  const platform::ui::FontSpec font{kFontFamily, kFontPoints};
  setFont(font);
  setText(kCaption);
  const Rect size = platform::ui::mapDialogRect(font, {0, 0, kWidthUnits, kHeightUnits});
  resize({size.width(), size.height()});
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    texts_[i].setFont(font);
    texts_[i].create(this, 0, platform::ui::mapDialogRect(font, kTextPlaces[i]), kTexts[i]);
  }
  restart_.setFont(font);
  later_.setFont(font);
  restart_.create(this, kRestartButtonId, platform::ui::mapDialogRect(font, kRestartPlace),
                  kRestartButtonText);
  later_.create(this, kLaterButtonId, platform::ui::mapDialogRect(font, kLaterPlace), kLaterButtonText);
  restart_.setFocus();
  return true;
}

bool VdraRestartMessageBox::onCommand(int id, int code, platform::ui::Window* source) {
  if (id == kRestartButtonId && code == platform::ui::notify::kClicked) {
    onRestartNow();
    return true;
  }
  return Dialog::onCommand(id, code, source);  // kLaterButtonId is the cancel id
}

void VdraRestartMessageBox::onRestartNow() {
  const int killed = killProcessByName(target_.processName, target_.executables);
  if (killed == kKillDone) {
    if (!platform::spawnDetached(target_.program, {})) {
      platform::ui::messageBox(kNotRestartedText, kMessageCaption, platform::ui::MessageButtons::Ok,
                               platform::ui::MessageIcon::Information, this);
    }
  } else {
    platform::tracef("updater: no restart, ending %s gave %d\n", target_.processName.c_str(), killed);
  }
  endDialog(kOkResult);
}

void VdraRestartMessageBox::onCancel() {
  platform::ui::messageBox(kLaterText, kMessageCaption, platform::ui::MessageButtons::Ok,
                           platform::ui::MessageIcon::Information, this);
  endDialog(kLaterButtonId);
}

}  // namespace Vdra
