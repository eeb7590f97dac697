#include "Ui/popups/VdraQuestionPopup.h"

#include "platform/ui/ModalHost.h"

namespace Vdra {

namespace {
constexpr int kQuestion = 1023;
constexpr int kPageAddress = 1003;
constexpr int kDoNotShowAgain = 1020;
constexpr int kNeverForSite = 1060;

// Dialog 136, in dialog units.
constexpr int kWidth = 200;
constexpr int kHeight = 112;
}  // namespace

VdraQuestionPopup::VdraQuestionPopup(platform::ui::Window* owner, VdraPopupSlide::Clock clock,
                                     DesktopSource desktop)
    : VdraQuestionPopup(owner, unitsToPixels(kWidth, kHeight), std::move(clock), std::move(desktop)) {}

VdraQuestionPopup::VdraQuestionPopup(platform::ui::Window* owner, platform::ui::Size size,
                                     VdraPopupSlide::Clock clock, DesktopSource desktop)
    : PopupDlg(owner, size, std::move(clock), std::move(desktop)) {
  // An address is one line, cut with "..." when it is longer than the popup is wide.
  pageAddress_.setTextFlags(platform::ui::text::kSingleLine | platform::ui::text::kEndEllipsis |
                            platform::ui::text::kNoPrefix);
}

std::vector<PopupDlg::DialogItem> VdraQuestionPopup::dialogItems() {
  return {
      {&questionText_, kQuestion, {7, 6, 193, 42}, question_},
      {&pageAddress_, kPageAddress, {7, 44, 193, 54}, ""},
      {&doNotShowAgain_, kDoNotShowAgain, {7, 58, 193, 70}, "Do not show this message again."},
      {&neverForSite_,
       kNeverForSite,
       {7, 72, 193, 84},
       "Never for this website (can be changed in settings)"},
      {&ok_, platform::ui::result::kOk, {83, 91, 135, 105}, "Yes"},
      {&cancel_, platform::ui::result::kCancel, {141, 91, 193, 105}, "No"},
  };
}

void VdraQuestionPopup::SetQuestion(const std::string& text) {
  question_ = text;
  questionText_.setText(text);
}

void VdraQuestionPopup::Prepare() {
  const VdraContextMsg* context = questions().context();
  pageAddress_.setText(context != nullptr ? context->pageUrl : std::string());
  doNotShowAgain_.SetCheck(questions().doNotShowAgain() ? 1 : 0);
}

void VdraQuestionPopup::BlockSite() {
  questions().blockSite();
  neverForSite_.SetCheck(0);
  CloseAndAnswer();
}

bool VdraQuestionPopup::onCommand(int id, int code, platform::ui::Window* source) {
  // The box toggles on a double click too and reports it apart: both store what it shows, so
  // the stored setting never differs from the box. Boxes 1060 and 1061 close the popup on their
  // first click and take no double click.
  if ((code == platform::ui::notify::kClicked || code == platform::ui::notify::kDoubleClicked) &&
      id == kDoNotShowAgain) {
    questions().setDoNotShowAgain(doNotShowAgain_.GetCheck() == 1);
    return true;
  }
  if (code == platform::ui::notify::kClicked && id == kNeverForSite) {
    BlockSite();
    return true;
  }
  return PopupDlg::onCommand(id, code, source);
}

}  // namespace Vdra
