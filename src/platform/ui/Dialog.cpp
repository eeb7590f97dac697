#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <optional>

#include "platform/draw/Bitmap.h"
#include "platform/ui/DialogPlacement.h"
#include "platform/ui/PainterContext.h"
#include "platform/ui/detail/QtConvert.h"

namespace platform::ui {

namespace {

// How the toolkit names each icon: for its message box, and among its style's artwork.
struct QtIcon {
  QMessageBox::Icon box;
  QStyle::StandardPixmap artwork;
};

std::optional<QtIcon> qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QtIcon{QMessageBox::Information, QStyle::SP_MessageBoxInformation};
    case MessageIcon::Warning:
      return QtIcon{QMessageBox::Warning, QStyle::SP_MessageBoxWarning};
    case MessageIcon::Error:
      return QtIcon{QMessageBox::Critical, QStyle::SP_MessageBoxCritical};
    case MessageIcon::Question:
      return QtIcon{QMessageBox::Question, QStyle::SP_MessageBoxQuestion};
    case MessageIcon::None:
      break;
  }
  return std::nullopt;
}

// Real windows: the toolkit's message box and a nested event loop for dialogs.
class DesktopModalHost final : public ModalHost {
 public:
  int showMessageBox(const MessageBoxRequest& request, Window* owner) override {
    QMessageBox box(owner != nullptr ? owner->widget() : nullptr);
    box.setText(detail::toQString(request.text));
    box.setWindowTitle(detail::toQString(request.caption));
    box.setWindowFlag(Qt::WindowStaysOnTopHint, owner == nullptr);
    const auto icon = qtIcon(request.icon);
    box.setIcon(icon ? icon->box : QMessageBox::NoIcon);
    struct Choice {
      QMessageBox::StandardButton button;
      int code;
    };
    std::vector<Choice> choices;
    switch (request.buttons) {
      case MessageButtons::Ok:
        choices = {{QMessageBox::Ok, result::kOk}};
        break;
      case MessageButtons::OkCancel:
        choices = {{QMessageBox::Ok, result::kOk}, {QMessageBox::Cancel, result::kCancel}};
        break;
      case MessageButtons::YesNo:
        choices = {{QMessageBox::Yes, result::kYes}, {QMessageBox::No, result::kNo}};
        break;
      case MessageButtons::YesNoCancel:
        choices = {{QMessageBox::Yes, result::kYes},
                   {QMessageBox::No, result::kNo},
                   {QMessageBox::Cancel, result::kCancel}};
        break;
      case MessageButtons::RetryCancel:
        choices = {{QMessageBox::Retry, result::kRetry}, {QMessageBox::Cancel, result::kCancel}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const auto& choice : choices) buttons |= choice.button;
    box.setStandardButtons(buttons);
    box.setEscapeButton(choices.back().button);
    box.exec();
    for (const auto& choice : choices) {
      if (box.clickedButton() == box.button(choice.button)) return choice.code;
    }
    return choices.back().code;
  }

  int runDialog(Dialog& dialog) override {
    if (!dialog.prepare()) return result::kCancel;
    if (dialog.ended()) return dialog.resultCode();
    auto* window = qobject_cast<QDialog*>(dialog.widget());
    if (window == nullptr) return result::kCancel;
    window->exec();
    return dialog.resultCode();
  }
};

DesktopModalHost& desktopHost() {
  static DesktopModalHost host;
  return host;
}

ModalHost* currentHost = nullptr;  // GUI thread only; null: the desktop's

}  // namespace

ModalHost& modalHost() { return currentHost != nullptr ? *currentHost : desktopHost(); }

ModalHost* setModalHost(ModalHost* host) { return std::exchange(currentHost, host); }

// As the toolkit's message box picks its own: the style's artwork for the message-box size, never
// enlarged (a style may say 48 pixels and have 32).
Bitmap messageBoxIcon(MessageIcon icon) {
  const auto named = qtIcon(icon);
  if (!named) return {};
  const QStyle* style = QApplication::style();
  const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
  return Bitmap(style->standardIcon(named->artwork).pixmap(QSize(size, size), 1.0).toImage());
}

int messageBox(const std::string& text, const std::string& caption, MessageButtons buttons, MessageIcon icon,
               Window* owner) {
  return modalHost().showMessageBox(MessageBoxRequest{text, caption, buttons, icon}, owner);
}

QWidget* Dialog::makeWidget(QWidget* parent) {
  auto* window = new QDialog(parent);
  window->setModal(false);
  return window;
}

bool Dialog::prepare() {
  ended_ = false;
  result_ = 0;
  const bool first = !isCreated();
  if (first) {
    if (!create(nullptr, 0, {0, 0, size_.cx, size_.cy})) return false;
    // A dialog owned by another window stays above it and goes with it.
    if (owner_ != nullptr && owner_->widget() != nullptr) {
      widget()->setParent(owner_->widget()->window(), Qt::Dialog);
      widget()->resize(size_.cx, size_.cy);
    }
  }
  if (!onInitDialog()) {
    endDialog(result::kCancel);
    return false;
  }
  // Placed once, with the size its initialisation left it; later runs keep where the user put it.
  if (first) placeOnScreen();
  return true;
}

void Dialog::placeOnScreen() {
  QWidget* w = widget();
  if (w == nullptr || !w->isWindow()) return;
  std::optional<Rect> ownerRect;
  QScreen* screen = nullptr;
  // An owner counts where the user sees it: a hidden or minimised owner (the tray's window, say)
  // leaves the dialog to the middle of the screen.
  if (owner_ != nullptr && owner_->widget() != nullptr) {
    const QWidget* top = owner_->widget()->window();
    if (top->isVisible() && !top->isMinimized()) {
      const QRect frame = top->frameGeometry();
      ownerRect = detail::fromQRect(frame);
      screen = QGuiApplication::screenAt(frame.center());
      if (screen == nullptr) screen = top->screen();
    }
  }
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const Point at =
      placeDialog(ownerRect, {w->width(), w->height()}, detail::fromQRect(screen->availableGeometry()));
  w->move(at.x, at.y);
}

int Dialog::doModal() { return modalHost().runDialog(*this); }

void Dialog::endDialog(int code) {
  ended_ = true;
  result_ = code;
  if (auto* window = qobject_cast<QDialog*>(widget())) window->done(code);
}

bool Dialog::onCommand(int id, int code, Window*) {
  if (code != notify::kClicked) return false;
  if (id == result::kOk) {
    onOk();
    return true;
  }
  if (id == result::kCancel) {
    onCancel();
    return true;
  }
  return false;
}

bool Dialog::onKeyDown(Key key) {
  switch (key) {
    case Key::Escape:
      onCancel();
      return true;
    case Key::Enter:
      // Taken even when no button goes down: the toolkit's dialog would look for a default
      // button of its own.
      enterKey_.press(*this);
      return true;
    default:
      return false;
  }
}

Rect mapDialogRect(const FontSpec& font, const Rect& units) {
  // The average of the 52 letters, rounded, as dialog templates measure it.
  const int letters = measureText(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx;
  const int baseX = (letters / 26 + 1) / 2;
  const int baseY = measureFont(font).height;
  const auto scale = [](int value, int base, int divisor) {
    return static_cast<int>((static_cast<long long>(value) * base + divisor / 2) / divisor);
  };
  return {scale(units.left, baseX, 4), scale(units.top, baseY, 8), scale(units.right, baseX, 4),
          scale(units.bottom, baseY, 8)};
}

bool Dialog::onClose() {
  if (!ended_) onCancel();
  return false;
}

}  // namespace platform::ui
