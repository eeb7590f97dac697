#include "Ui/popups/detail/VdraPopupDlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Vdra {

PopupDesktop primaryDesktop() {
  PopupDesktop desktop;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return desktop;
  const QRect full = screen->geometry();
  const QRect work = screen->availableGeometry();
  desktop.screenWidth = full.width();
  desktop.screenHeight = full.height();
  desktop.workArea = {work.left(), work.top(), work.left() + work.width(), work.top() + work.height()};
  return desktop;
}

VdraPopupSlide::Clock PopupDlg::steadyClock() {
  return [] { return std::chrono::steady_clock::now(); };
}

PopupDlg::PopupDlg(platform::ui::Window* owner, platform::ui::Size size, VdraPopupSlide::Clock clock,
                   DesktopSource desktop)
    : Dialog(owner, size), size_(size), desktop_(std::move(desktop)), slide_(std::move(clock)) {}

// A question still pending when the popup goes (at exit) is answered "No": nobody chose, and
// the waiting task must not wait for a window that is gone.
PopupDlg::~PopupDlg() {
  answers_.choose("No", false);
  answers_.answer();
}

// The popups keep the desktop's default font: their dialog units are measured in it.
platform::ui::Size PopupDlg::unitsToPixels(int widthUnits, int heightUnits) {
  return platform::ui::mapDialogRect(platform::ui::defaultGuiFont(), {0, 0, widthUnits, heightUnits}).size();
}

bool PopupDlg::Create(int dialogId) { return create(nullptr, dialogId, {0, 0, size_.cx, size_.cy}); }

void PopupDlg::onAttached() {
  QWidget* window = widget();
  window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus);
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  window->setMouseTracking(true);
  setCursor(platform::ui::Cursor::Hand);
  setPaintsItself(true);
  for (const DialogItem& item : dialogItems()) {
    item.control->create(this, item.id, platform::ui::mapDialogRect(font(), item.units), item.text);
  }
}

void PopupDlg::onSize(platform::ui::Size) { placeItems(); }

void PopupDlg::placeItems() {
  for (const DialogItem& item : dialogItems()) {
    if (item.control->isCreated()) item.control->setGeometry(platform::ui::mapDialogRect(font(), item.units));
  }
}

platform::ui::Window* PopupDlg::dialogItem(int id) {
  for (const DialogItem& item : dialogItems()) {
    if (item.id == id) return item.control;
  }
  return nullptr;
}

// The dialog's own background (the toolkit fills it), framed by one pixel of pure green.
void PopupDlg::onPaint(platform::ui::DrawContext& dc) {
  dc.frameRect(clientRect(), platform::ui::Color::rgb(0, 255, 0));
}

void PopupDlg::Show(const std::string& event, VdraContextMsg* context, int slideInMs, int stayMs,
                    int slideOutMs) {
  if (!answers_.ask(event, context)) return;
  if (!isCreated()) Create(0);
  Prepare();
  const PopupDesktop desktop = desktop_();
  const PopupEdge edge = popupEdge(desktop.screenWidth, desktop.screenHeight, desktop.workArea);
  slide_.show(placePopup(edge, desktop.workArea, size_.cx, size_.cy), VdraPopupSlide::Millis(slideInMs),
              VdraPopupSlide::Millis(stayMs), VdraPopupSlide::Millis(slideOutMs));
  follow();
  show();
  setTopmost(true);
  raise();
  invalidate();
}

void PopupDlg::CloseAndAnswer() {
  slide_.reset();
  follow();
  if (isCreated()) {
    setGeometry({0, 0, 0, 0});
    hide();
  }
  answers_.answer();
}

void PopupDlg::Recapture() {
  answers_.recapture();
  CloseAndAnswer();
}

void PopupDlg::onTimer(unsigned id) {
  if (slide_.onTimer(id)) {
    CloseAndAnswer();
    return;
  }
  follow();
}

void PopupDlg::onMouseMove(platform::ui::Point) {
  if (slide_.hover()) return;
  trackMouseLeave();
  slide_.setHover(true);
  invalidate();
}

void PopupDlg::onMouseLeave() {
  slide_.setHover(false);
  invalidate();
}

void PopupDlg::onOk() {
  answers_.choose("Yes", DoNotShowAgainChecked());
  CloseAndAnswer();
}

void PopupDlg::onCancel() {
  answers_.choose("No", DoNotShowAgainChecked());
  CloseAndAnswer();
}

// The close box and Escape count as "No", like the "No" button.
bool PopupDlg::onClose() {
  onCancel();
  return true;
}

void PopupDlg::follow() {
  const unsigned running = slide_.timer();
  for (unsigned id :
       {VdraPopupSlide::TIMER_SLIDE_IN, VdraPopupSlide::TIMER_STAY, VdraPopupSlide::TIMER_SLIDE_OUT}) {
    if (id != running && hasTimer(id)) killTimer(id);
  }
  if (running != VdraPopupSlide::NO_TIMER && slide_.timerStarts() != armedStarts_) {
    setTimer(running, slide_.timerInterval());
  }
  armedStarts_ = slide_.timerStarts();
  if (slide_.phase() != VdraPopupSlide::PHASE_IDLE && isCreated()) {
    setGeometry({slide_.x(), slide_.y(), slide_.x() + size_.cx, slide_.y() + slide_.visibleHeight()});
  }
}

}  // namespace Vdra
