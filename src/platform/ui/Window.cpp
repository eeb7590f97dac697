#include "platform/ui/Window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimerEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/ui/Application.h"
#include "platform/ui/PainterContext.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/ToolTip.h"
#include "platform/ui/detail/CallQueue.h"
#include "platform/ui/detail/HandOver.h"
#include "platform/ui/detail/SendGate.h"
#include "platform/ui/detail/WindowTarget.h"

namespace platform::ui {

namespace detail {

namespace {

const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Which window owns which widget, for fromWidget(). GUI thread only. A window removes its entry
// when it is destroyed, so every window here is alive; its widget may have gone with a parent
// widget, and a later widget may take the same address, so a lookup checks the widget back.
std::unordered_map<const QWidget*, Window*>& windowsByWidget() {
  static std::unordered_map<const QWidget*, Window*> windows;
  return windows;
}

// A posted or sent message on its way to the GUI thread. A sent one that is destroyed without
// having been handled (its window went first) releases its sender. Built whole before it is
// queued and read only by the GUI thread after it arrives (see HandOver.h).
class MessageEvent final : public QEvent {
 public:
  MessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
               std::shared_ptr<PendingCall> call = nullptr)
      : QEvent(kMessageEvent), message(message), wParam(wParam), lParam(lParam), call(std::move(call)) {}
  ~MessageEvent() override {
    takeOver(this);  // also when it is destroyed unhandled, with its receiver
    if (call) SendGate::instance().finish(*call, std::nullopt);
  }
  MessageEvent(const MessageEvent&) = delete;
  MessageEvent& operator=(const MessageEvent&) = delete;

  const unsigned message;
  const std::uintptr_t wParam;
  const std::intptr_t lParam;
  std::shared_ptr<PendingCall> call;
};

Key keyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Enter;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Delete:
      return Key::Delete;
    case Qt::Key_Backspace:
      return Key::Backspace;
    case Qt::Key_Tab:
      return Key::Tab;
    default:
      return Key::Other;
  }
}

unsigned modifiersOf(Qt::KeyboardModifiers held) {
  unsigned result = 0;
  if (held & Qt::ShiftModifier) result |= modifier::kShift;
  if (held & Qt::ControlModifier) result |= modifier::kControl;
  return result;
}

Point pointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}

}  // namespace

// Receives the widget's events (as an event filter), the window's posted messages and its
// timers, and hands them to the window.
class WindowBridge final : public QObject {
 public:
  explicit WindowBridge(Window& window) : window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override { return window_.handleEvent(watched, event); }

  bool event(QEvent* event) override {
    takeOver(event);  // before its type is read: it may be a message from another thread
    if (event->type() == kMessageEvent) {
      auto* message = static_cast<MessageEvent*>(event);
      if (!message->call) {
        window_.dispatchMessage(message->message, message->wParam, message->lParam);
      } else if (SendGate::instance().start(*message->call)) {
        const std::intptr_t result =
            window_.dispatchMessage(message->message, message->wParam, message->lParam);
        SendGate::instance().finish(*message->call, result);
      }
      return true;
    }
    if (event->type() == QEvent::Timer) {
      window_.timerFired(static_cast<QTimerEvent*>(event)->timerId());
      return true;
    }
    return QObject::event(event);
  }

 private:
  Window& window_;
};

}  // namespace detail

using detail::keyOf;
using detail::pointOf;

bool WindowHandle::post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) const {
  if (!target_ || shutdownBegun()) return false;
  platform::MutexLock lock(target_->mutex);
  if (target_->receiver == nullptr) return false;
  auto* event = new detail::MessageEvent(message, wParam, lParam);
  detail::handOver(event);
  QCoreApplication::postEvent(target_->receiver, event);
  return true;
}

std::optional<std::intptr_t> WindowHandle::send(unsigned message, std::uintptr_t wParam,
                                                std::intptr_t lParam) const {
  if (!target_) return std::nullopt;
  if (isGuiThread()) {
    // The GUI thread cannot wait for itself: the handler runs here and now. Only this thread
    // destroys windows, so the window stays while its handler runs.
    Window* window = nullptr;
    {
      platform::MutexLock lock(target_->mutex);
      window = target_->window;
    }
    if (window == nullptr) return std::nullopt;
    return window->dispatchMessage(message, wParam, lParam);
  }
  auto& gate = detail::SendGate::instance();
  auto call = std::make_shared<detail::PendingCall>();
  if (!gate.enter(*call)) return std::nullopt;
  {
    // The lock keeps the receiver from going while the event is queued to it.
    platform::MutexLock lock(target_->mutex);
    if (target_->receiver != nullptr) {
      auto* event = new detail::MessageEvent(message, wParam, lParam, call);
      detail::handOver(event);
      QCoreApplication::postEvent(target_->receiver, event);
    } else {
      gate.finish(*call, std::nullopt);  // never to run: the wait below only unregisters
    }
  }
  return gate.wait(*call);
}

bool WindowHandle::postCall(std::function<void()> call) const {
  if (!target_ || shutdownBegun() || !alive()) return false;
  return detail::CallQueue::instance().push(target_, std::move(call));
}

bool WindowHandle::alive() const {
  if (!target_) return false;
  platform::MutexLock lock(target_->mutex);
  return target_->receiver != nullptr;
}

Window::Window() : target_(std::make_shared<detail::WindowTarget>()) {}

Window::~Window() { destroy(); }

Window* Window::fromWidget(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  const auto& windows = detail::windowsByWidget();
  const auto it = windows.find(widget);
  return it != windows.end() && it->second->widget() == widget ? it->second : nullptr;
}

Window* Window::childWithId(int id) const {
  if (widget() == nullptr) return nullptr;
  for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    Window* window = fromWidget(child);
    if (window != nullptr && window->id() == id) return window;
  }
  return nullptr;
}

QWidget* Window::makeWidget(QWidget* parent) { return new QWidget(parent); }

bool Window::create(Window* parent, int id, const Rect& rect, const std::string& text) {
  if (isCreated()) return false;
  parent_ = parent;
  id_ = id;
  QWidget* parentWidget = parent != nullptr ? parent->widget() : nullptr;
  QWidget* w = makeWidget(parentWidget);
  if (w == nullptr) return false;
  detail::windowsByWidget()[w] = this;
  registeredWidget_ = w;
  w->setMouseTracking(true);
  w->setAttribute(Qt::WA_Hover, true);
  widget_ = w;
  bridge_ = std::make_unique<detail::WindowBridge>(*this);
  w->installEventFilter(bridge_.get());
  {
    platform::MutexLock lock(target_->mutex);
    target_->receiver = bridge_.get();
    target_->window = this;
  }
  w->setFont(detail::toQFont(font_));
  if (!accessibleText_.empty()) w->setAccessibleName(detail::toQString(accessibleText_));
  setGeometry(rect);
  if (!text.empty()) setText(text);
  if (parent != nullptr) {
    if (auto colors = parent->colorsFor(*this)) applyColors(*colors);
  }
  onAttached();
  // Children start visible, as the desktop's controls are made; owners hide those that start
  // hidden. Top-level windows wait for show().
  if (parent != nullptr) w->show();
  return true;
}

bool Window::isCreated() const { return widget() != nullptr; }

void Window::destroy() {
  {
    platform::MutexLock lock(target_->mutex);
    target_->receiver = nullptr;
    target_->window = nullptr;
  }
  for (const auto& [ours, qtId] : timers_) {
    if (bridge_) bridge_->killTimer(qtId);
  }
  timers_.clear();
  if (registeredWidget_ != nullptr) {
    auto& windows = detail::windowsByWidget();
    const auto it = windows.find(registeredWidget_);
    if (it != windows.end() && it->second == this) windows.erase(it);
    registeredWidget_ = nullptr;
  }
  QPointer<QWidget> w = widget_;
  widget_.clear();
  if (w) {
    if (bridge_) w->removeEventFilter(bridge_.get());
    delete w.data();
  }
  // Queued messages for this window go with its receiver; sends among them return no result.
  bridge_.reset();
}

Rect Window::geometry() const {
  QWidget* w = widget();
  return w != nullptr ? detail::fromQRect(w->geometry()) : Rect{};
}

Rect Window::clientRect() const {
  QWidget* w = widget();
  return w != nullptr ? Rect{0, 0, w->width(), w->height()} : Rect{};
}

void Window::setGeometry(const Rect& rect) {
  if (QWidget* w = widget()) w->setGeometry(detail::toQRect(widgetRect(rect)));
}

void Window::move(Point topLeft) {
  if (QWidget* w = widget()) w->move(topLeft.x, topLeft.y);
}

void Window::resize(Size size) {
  if (QWidget* w = widget()) w->resize(std::max(0, size.cx), std::max(0, size.cy));
}

void Window::placeAsKept() {
  QWidget* w = widget();
  if (w != nullptr && placedWhileHidden_ && !w->isVisible()) w->setGeometry(*placedWhileHidden_);
  placedWhileHidden_.reset();
}

void Window::show() {
  placeAsKept();
  if (QWidget* w = widget()) w->show();
}

void Window::hide() {
  if (QWidget* w = widget()) w->hide();
}

bool Window::isVisible() const {
  QWidget* w = widget();
  return w != nullptr && w->isVisible();
}

void Window::setTopmost(bool topmost) {
  QWidget* w = widget();
  if (w == nullptr || !w->isWindow()) return;
  if (w->testAttribute(Qt::WA_WState_Created) && bool(w->windowFlags() & Qt::WindowStaysOnTopHint) == topmost)
    return;
  const bool visible = w->isVisible();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);  // hides the window: the flags need a new one
  if (visible) w->show();
}

void Window::raise() {
  if (QWidget* w = widget()) w->raise();
}

void Window::centerOnWorkArea() {
  QWidget* w = widget();
  if (w == nullptr || !w->isWindow()) return;
  QScreen* screen = w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
}

void Window::placeCentred(Size size) {
  // Before the resize: resizing makes the widget read "normal" while its native window stays
  // maximised, and the window would be shown maximised again.
  leaveMaximized();
  resize(size);
  centerOnWorkArea();
  QWidget* w = widget();
  if (w != nullptr && w->isWindow() && (!w->isVisible() || w->isMinimized()))
    placedWhileHidden_ = w->geometry();
}

void Window::leaveMaximized() {
  QWidget* w = widget();
  if (w == nullptr || !w->isWindow()) return;
  constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
  const Qt::WindowStates states = w->windowState();
  if (states & Qt::WindowMinimized) return;
  if (states & kLarge) w->setWindowState(states & ~kLarge);  // tells the window of the change
  // The native window may still be maximised when the widget was resized in that state.
  QWindow* native = w->windowHandle();
  if (native != nullptr && (native->windowStates() & kLarge))
    native->setWindowStates(native->windowStates() & ~kLarge);
}

void Window::activate() {
  QWidget* w = widget();
  if (w == nullptr) return;
  w->raise();
  w->activateWindow();
  if (!w->isActiveWindow()) QApplication::alert(w);
}

void Window::setMinimumSize(Size size) {
  if (QWidget* w = widget()) w->setMinimumSize(std::max(0, size.cx), std::max(0, size.cy));
}

Size Window::minimumSize() const {
  QWidget* w = widget();
  return w != nullptr ? Size{w->minimumWidth(), w->minimumHeight()} : Size{};
}

void Window::showMaximized() {
  placedWhileHidden_.reset();
  if (QWidget* w = widget()) w->showMaximized();
}

void Window::showMinimized() {
  placedWhileHidden_.reset();
  if (QWidget* w = widget()) w->showMinimized();
}

void Window::showNormal() {
  QWidget* w = widget();
  if (w == nullptr) return;
  const bool wasMinimized = w->isMinimized();
  const std::optional<QRect> kept = placedWhileHidden_;
  placeAsKept();
  w->showNormal();
  // Leaving the minimised state gives the window back the size it had before it was minimised
  // (or maximised); the place given since wins. The native window still reports the old size,
  // so the request goes out even where the widget already holds the new one.
  if (kept && wasMinimized && w->windowHandle() != nullptr) w->windowHandle()->setGeometry(*kept);
}

namespace {

WindowState stateOf(Qt::WindowStates states) {
  if (states & Qt::WindowMinimized) return WindowState::Minimized;
  if (states & Qt::WindowMaximized) return WindowState::Maximized;
  return WindowState::Normal;
}

}  // namespace

WindowState Window::windowState() const {
  QWidget* w = widget();
  return w != nullptr ? stateOf(w->windowState()) : WindowState::Normal;
}

void Window::setIcon(const std::string& imagePath) {
  iconPath_ = imagePath;
  if (QWidget* w = widget()) w->setWindowIcon(QIcon(detail::toQString(imagePath)));
}

void Window::setText(const std::string& text) {
  if (QWidget* w = widget()) w->setWindowTitle(detail::toQString(text));
}

void Window::setAccessibleText(const std::string& text) {
  accessibleText_ = text;
  if (QWidget* w = widget()) w->setAccessibleName(detail::toQString(text));
}

std::string Window::text() const {
  QWidget* w = widget();
  return w != nullptr ? detail::fromQString(w->windowTitle()) : std::string();
}

void Window::setFont(const FontSpec& font) {
  font_ = font;
  if (QWidget* w = widget()) w->setFont(detail::toQFont(font));
  onSetFont(font);
}

void Window::setEnabled(bool enabled) {
  if (QWidget* w = widget()) w->setEnabled(enabled);
}

bool Window::isEnabled() const {
  QWidget* w = widget();
  return w != nullptr && w->isEnabled();
}

void Window::setFocus() {
  if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}

bool Window::hasFocus() const {
  QWidget* w = widget();
  return w != nullptr && w->hasFocus();
}

void Window::setCursor(Cursor cursor) {
  QWidget* w = widget();
  if (w == nullptr) return;
  static constexpr Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::PointingHandCursor, Qt::IBeamCursor,
                                                Qt::WaitCursor, Qt::SizeFDiagCursor};
  w->setCursor(kShapes[static_cast<int>(cursor)]);
}

void Window::setBackground(Color color) {
  QWidget* w = widget();
  if (w == nullptr) return;
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, detail::toQColor(color));
  w->setPalette(palette);
  w->setAutoFillBackground(true);
}

void Window::applyColors(const ControlColors& colors) {
  QWidget* w = widget();
  if (w == nullptr) return;
  QPalette palette = w->palette();
  const QColor text = detail::toQColor(colors.text);
  const QColor back = detail::toQColor(colors.background);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, text);
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) palette.setColor(role, back);
  w->setPalette(palette);
}

void Window::invalidate() {
  if (QWidget* w = widget()) w->update();
}

void Window::invalidateRect(const Rect& rect) {
  if (QWidget* w = widget()) w->update(detail::toQRect(rect));
}

void Window::updateNow() {
  if (QWidget* w = widget()) w->repaint();
}

void Window::scrollContent(int dx, int dy, const Rect& area) {
  if (QWidget* w = widget()) w->scroll(dx, dy, detail::toQRect(area));
}

Point Window::fromScreen(Point screen) const {
  QWidget* w = widget();
  if (w == nullptr) return screen;
  const QPoint p = w->mapFromGlobal(QPoint(screen.x, screen.y));
  return {p.x(), p.y()};
}

void Window::trackMouseLeave() { trackingLeave_ = true; }

bool Window::setTimer(unsigned id, unsigned milliseconds) {
  if (!bridge_) return false;
  killTimer(id);
  // The desktop platform never fires timers faster than every 10 ms; a period of 0 would
  // otherwise fire on every pass of the event loop.
  const int period = static_cast<int>(std::clamp(milliseconds, 10u, 0x7FFFFFFFu));
  const int qtId = bridge_->startTimer(period, Qt::PreciseTimer);
  if (qtId == 0) return false;
  timers_[id] = qtId;
  return true;
}

bool Window::killTimer(unsigned id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  if (bridge_) bridge_->killTimer(it->second);
  timers_.erase(it);
  return true;
}

void Window::timerFired(int qtTimerId) {
  for (const auto& [ours, qtId] : timers_) {
    if (qtId == qtTimerId) {
      onTimer(ours);
      return;
    }
  }
}

void Window::setHandler(unsigned message, Handler handler) {
  if (handler) {
    handlers_[message] = std::move(handler);
  } else {
    handlers_.erase(message);
  }
}

std::intptr_t Window::dispatchMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  auto it = handlers_.find(message);
  if (it != handlers_.end()) {
    Handler handler = it->second;  // a handler may replace itself while it runs
    return handler(wParam, lParam);
  }
  return onMessage(message, wParam, lParam);
}

void Window::notifyParent(int code) {
  if (parent_ != nullptr) parent_->dispatchCommand(id_, code, this);
}

std::optional<ControlColors> Window::controlColors(const Window& child) {
  return parent_ != nullptr ? parent_->colorsFor(child) : std::nullopt;
}

bool Window::handleEvent(QObject* watched, QEvent* event) {
  QWidget* w = widget();
  const bool own = watched == w;
  switch (event->type()) {
    case QEvent::Paint:
      if (own && paintsItself_) {
        QPainter painter(w);
        PainterContext context(painter, font_);
        updateRect_ = detail::fromQRect(static_cast<QPaintEvent*>(event)->rect());
        onPaint(context);
        updateRect_.reset();
        return true;
      }
      return false;
    case QEvent::Resize:
      if (own) onSize({w->width(), w->height()});
      return false;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (own) {
        onMouseMove(pointOf(mouse));
      }
      return false;
    }
    case QEvent::Leave:
      if (own && trackingLeave_) {
        trackingLeave_ = false;
        onMouseLeave();
      }
      return false;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      eventModifiers_ = detail::modifiersOf(mouse->modifiers());
      return own && mouse->button() == Qt::LeftButton && onLeftButtonDown(pointOf(mouse));
    }
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      eventModifiers_ = detail::modifiersOf(mouse->modifiers());
      return own && mouse->button() == Qt::LeftButton && onLeftButtonDoubleClick(pointOf(mouse));
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      return own && mouse->button() == Qt::LeftButton && onLeftButtonUp(pointOf(mouse));
    }
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      const QPoint at = wheel->position().toPoint();
      return own && wheel->angleDelta().y() != 0 && onMouseWheel(wheel->angleDelta().y(), {at.x(), at.y()});
    }
    case QEvent::KeyPress:
      // Keys arrive at the focus widget; a control's inner widgets (a combo box's edit) get
      // them from it, so this sees each key once, before the control handles it.
      eventModifiers_ = detail::modifiersOf(static_cast<QKeyEvent*>(event)->modifiers());
      return own && onKeyDown(keyOf(static_cast<QKeyEvent*>(event)->key()));
    case QEvent::ContextMenu: {
      const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
      return own && onContextMenu({at.x(), at.y()});
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (own) onFocusChanged(event->type() == QEvent::FocusIn);
      return false;
    case QEvent::ToolTip:
      if (own && toolTip_ != nullptr) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = toolTip_->textAt(*this, {help->pos().x(), help->pos().y()});
        if (tip.empty()) {
          QToolTip::hideText();
        } else {
          QToolTip::showText(help->globalPos(), detail::toQString(tip), w);
        }
        return true;
      }
      return false;
    case QEvent::Show:
      if (own && w->isWindow()) placedWhileHidden_.reset();  // shown there, or moved on by the user
      return false;
    case QEvent::WindowStateChange:
      if (own && w->isWindow()) {
        const WindowState previous = stateOf(static_cast<QWindowStateChangeEvent*>(event)->oldState());
        const WindowState now = stateOf(w->windowState());
        if (now != WindowState::Minimized) placedWhileHidden_.reset();
        if (now != previous) onWindowStateChanged(now, previous);
      }
      return false;
    case QEvent::Close:
      if (own && onClose()) {
        event->ignore();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace platform::ui
