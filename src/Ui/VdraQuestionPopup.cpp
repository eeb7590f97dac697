#include "Ui/VdraQuestionPopup.h"

#include "platform/ui/ModalHost.h"

namespace Vdra {

namespace {
constexpr int kQuestion = 1023;
constexpr int kPageAddress = 1003;
constexpr int kDoNotShowAgain = 1020;
constexpr int kNeverForSite = 1060;
}  // namespace

VdraQuestionPopup::VdraQuestionPopup(platform::ui::Window* owner, platform::ui::Size size,
                                     VdraPopupSlide::Clock clock, DesktopSource desktop)
    : PopupDlg(owner, size, std::move(clock), std::move(desktop)) {}

void VdraQuestionPopup::onAttached() {
  PopupDlg::onAttached();
  const int width = clientRect().width();
  const int height = clientRect().height();
  add(questionText_, kQuestion, {8, 8, width - 8, 56}, question_);
  add(pageAddress_, kPageAddress, {8, 58, width - 8, 74}, "");
  addControls();
  add(doNotShowAgain_, kDoNotShowAgain, {8, height - 74, width - 8, height - 58},
      "Do not show this message again.");
  add(neverForSite_, kNeverForSite, {8, height - 56, width - 8, height - 40},
      "Never for this website (can be changed in settings)");
  add(yes_, platform::ui::result::kOk, {width - 168, height - 32, width - 88, height - 8}, "Yes");
  add(no_, platform::ui::result::kCancel, {width - 84, height - 32, width - 8, height - 8}, "No");
}

platform::ui::Window* VdraQuestionPopup::control(int id) {
  for (platform::ui::Window* window : std::initializer_list<platform::ui::Window*>{
           &questionText_, &pageAddress_, &doNotShowAgain_, &neverForSite_, &yes_, &no_}) {
    if (window->id() == id) return window;
  }
  return nullptr;
}

void VdraQuestionPopup::Prepare() {
  const VdraContextMsg* context = questions().context();
  questionText_.setText(question_);
  pageAddress_.setText(context != nullptr ? context->pageUrl : std::string());
  doNotShowAgain_.SetCheck(questions().doNotShowAgain() ? 1 : 0);
}

void VdraQuestionPopup::BlockSite() {
  questions().blockSite();
  neverForSite_.SetCheck(0);
  CloseAndAnswer();
}

bool VdraQuestionPopup::onCommand(int id, int code, platform::ui::Window* source) {
  if (code == platform::ui::notify::kClicked && id == kDoNotShowAgain) {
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
