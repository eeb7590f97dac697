#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <QPointer>
#include <QWidget>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"
#include "platform/draw/Geometry.h"
#include "platform/ui/WindowHandle.h"

class QObject;
class QEvent;

// A window of the user interface: the base of every frame, view, dialog and control. It owns one
// toolkit widget and turns the widget's events into the virtual operations below, so derived
// classes only override what they change. Messages by number with a handler per number, posted
// and sent from any thread through handle(); timers by number.
//
// Ownership: the C++ object owns its widget; a parent's widget owns its children's widgets as
// well, so either may go first. Everything except handle() and the WindowHandle it returns is
// for the GUI thread only.
namespace platform::ui {

class ToolTip;
namespace detail {
class WindowBridge;
}

// Notification codes that controls pass to their parent's onCommand.
namespace notify {
inline constexpr int kClicked = 0;
inline constexpr int kSelChange = 1;  // a combo, list or tab control: the selection changed
inline constexpr int kDoubleClicked = 5;
inline constexpr int kEditUpdate = 0x400;  // the user changed an edit's text (before showing it)
inline constexpr int kTabClick = -2;       // a click on a tab control
}  // namespace notify

// Codes of onHScroll and onVScroll.
namespace scroll {
inline constexpr int kLineLeft = 0;
inline constexpr int kLineRight = 1;
inline constexpr int kLineUp = 0;
inline constexpr int kLineDown = 1;
inline constexpr int kPageUp = 2;
inline constexpr int kPageDown = 3;
inline constexpr int kThumbPosition = 4;  // the thumb was let go at the position given
inline constexpr int kThumbTrack = 5;     // the thumb is being dragged; the position given
inline constexpr int kTop = 6;
inline constexpr int kBottom = 7;
inline constexpr int kEndScroll = 8;
}  // namespace scroll

// What a top-level window shows as: the state its window manager gives it.
enum class WindowState { Normal, Minimized, Maximized };

enum class Key { Other, Enter, Escape, Up, Down, Left, Right, Delete, Backspace, Tab };

// The modifier keys held with a mouse click or a key (Window::eventModifiers).
namespace modifier {
inline constexpr unsigned kShift = 0x1;
inline constexpr unsigned kControl = 0x2;
}  // namespace modifier
enum class Cursor { Arrow, Hand, IBeam, Wait, SizeBottomRight };

// What a window is, for parents that colour their children by kind.
enum class ControlKind {
  Window,
  Dialog,
  Button,
  Static,
  Edit,
  ComboBox,
  ListBox,
  StatusBar,
  TabControl,
  ScrollBar
};

struct ControlColors {
  Color text;
  Color background;
};

class Window {
 public:
  using Handler = std::function<std::intptr_t(std::uintptr_t wParam, std::intptr_t lParam)>;

  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Makes the window: a child of `parent` at `rect` (parent coordinates), or a top-level window
  // when parent is null (hidden until show()); children are shown. Runs onAttached() once the
  // widget exists. False when already created.
  bool create(Window* parent, int id, const Rect& rect, const std::string& text = {});
  void destroy();
  bool isCreated() const;

  int id() const { return id_; }
  // Gives the window another control id (views exchange theirs when they take turns).
  void setId(int id) { id_ = id; }
  Window* parent() const { return parent_; }
  virtual ControlKind kind() const { return ControlKind::Window; }

  // Placement. Rectangles are in the parent's client coordinates (the screen's for top-level
  // windows); clientRect() starts at (0, 0).
  Rect geometry() const;
  Rect clientRect() const;
  void setGeometry(const Rect& rect);
  void move(Point topLeft);
  void resize(Size size);
  void show();
  void hide();
  bool isVisible() const;
  // Keeps a top-level window above the others. Honoured under X11; Wayland compositors ignore it.
  void setTopmost(bool topmost);
  void raise();
  // Centres a top-level window on the work area of its screen (the screen less panels and docks).
  void centerOnWorkArea();
  // Gives a top-level window `size` in the normal state, centred on its work area. A maximised
  // (or full-screen) window leaves that state first, also while hidden, so that it is shown at
  // this size. A minimised one stays minimised (leaving that state would show it at once) and
  // comes back in the normal state at this size and place through showNormal().
  void placeCentred(Size size);
  // Brings a top-level window to the front and asks for the keyboard focus; where the window
  // manager refuses that, it asks the desktop to draw the user's attention to the window instead.
  void activate();
  // The smallest size the user can give the window (its client area, without decorations).
  void setMinimumSize(Size size);
  Size minimumSize() const;
  // Maximising and restoring a top-level window, and its present state.
  void showMaximized();
  void showMinimized();
  void showNormal();
  WindowState windowState() const;
  bool isMaximized() const { return windowState() == WindowState::Maximized; }
  // The icon of a top-level window, from an image file or a compiled-in resource (":/...").
  void setIcon(const std::string& imagePath);
  const std::string& iconPath() const { return iconPath_; }

  // The caption of a top-level window, the text of a control.
  virtual void setText(const std::string& text);
  virtual std::string text() const;
  void setFont(const FontSpec& font);
  const FontSpec& font() const { return font_; }
  void setEnabled(bool enabled);
  bool isEnabled() const;
  void setFocus();
  bool hasFocus() const;
  void setCursor(Cursor cursor);
  // The colour the toolkit fills the window with before painting.
  void setBackground(Color color);
  // Applies these colours to the window's own text and background.
  void applyColors(const ControlColors& colors);

  // Schedules a repaint of the whole window or of `rect`. The toolkit always repaints the
  // background of a window that has one, so there is no "without erasing".
  void invalidate();
  void invalidateRect(const Rect& rect);
  // Repaints at once.
  void updateNow();
  // Moves the pixels of `area` (client coordinates) by dx, dy and repaints what was uncovered.
  void scrollContent(int dx, int dy, const Rect& area);
  // A screen point in this window's client coordinates.
  Point fromScreen(Point screen) const;

  // Asks for one onMouseLeave() when the pointer next leaves the window.
  void trackMouseLeave();
  void attachToolTip(ToolTip* toolTip) { toolTip_ = toolTip; }

  // Timers by number: a running timer with the same number is replaced. Periods below 10 ms are
  // taken as 10 ms. Each expiry calls onTimer(id) until killTimer(id).
  bool setTimer(unsigned id, unsigned milliseconds);
  bool killTimer(unsigned id);
  bool hasTimer(unsigned id) const { return timers_.count(id) != 0; }

  // Message handlers by number; a message without one goes to onMessage().
  void setHandler(unsigned message, Handler handler);
  WindowHandle handle() const { return WindowHandle(target_); }
  bool post(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const {
    return handle().post(message, wParam, lParam);
  }
  std::optional<std::intptr_t> send(unsigned message, std::uintptr_t wParam = 0,
                                    std::intptr_t lParam = 0) const {
    return handle().send(message, wParam, lParam);
  }

  // Delivers a control's notification (or a menu command) to this window's onCommand.
  bool dispatchCommand(int id, int code, Window* source) { return onCommand(id, code, source); }
  void dispatchHScroll(int code, int position, Window* source) { onHScroll(code, position, source); }
  void dispatchVScroll(int code, int position, Window* source) { onVScroll(code, position, source); }
  // Hands a wheel turn to this window as if the pointer were over it (controls that do not
  // scroll themselves pass the wheel on to their parent).
  bool dispatchMouseWheel(int delta, Point at) { return onMouseWheel(delta, at); }
  // Sends this window's own notification `code` to its parent.
  void notifyParent(int code);
  // The colours a child asks its parent for (through the parent chain); none: toolkit defaults.
  std::optional<ControlColors> colorsFor(const Window& child) { return controlColors(child); }
  // What this window's parent gives it (none without a parent or a choice).
  std::optional<ControlColors> colorsFromParent() {
    return parent_ != nullptr ? parent_->colorsFor(*this) : std::nullopt;
  }

  QWidget* widget() const { return widget_.data(); }
  // The window that owns `widget`, or null.
  static Window* fromWidget(const QWidget* widget);
  // The direct child window with control id `id`, or null (a dialog's lookup of its items).
  Window* childWithId(int id) const;

 protected:
  // The toolkit widget to create; the standard controls return theirs.
  virtual QWidget* makeWidget(QWidget* parent);
  // Once the widget exists (the place to add styles and install behaviour).
  virtual void onAttached() {}
  // The window paints itself with these (set by derived classes that draw their own face).
  void setPaintsItself(bool paints) { paintsItself_ = paints; }
  virtual void onPaint(DrawContext&) {}
  // During onPaint: the part of the client area that needs painting (the whole of it otherwise).
  Rect updateRect() const { return updateRect_ ? *updateRect_ : clientRect(); }

  virtual void onSize(Size) {}
  virtual void onTimer(unsigned) {}
  virtual std::intptr_t onMessage(unsigned, std::uintptr_t, std::intptr_t) { return 0; }
  virtual bool onCommand(int, int, Window*) { return false; }
  virtual void onHScroll(int, int, Window*) {}
  virtual void onVScroll(int, int, Window*) {}
  virtual void onSetFont(const FontSpec&) {}
  virtual std::optional<ControlColors> controlColors(const Window& child);
  virtual void onFocusChanged(bool) {}
  // A top-level window was maximised, minimised or restored (by the user, the window manager
  // or the calls above); `previous` is the state it left.
  virtual void onWindowStateChanged(WindowState /*state*/, WindowState /*previous*/) {}
  // Top-level window closing: true when handled (the window stays), false to let it close.
  virtual bool onClose() { return false; }

  // What assistive technologies read as this control's name (the accessibility tree); controls
  // that paint their own text publish it here, as the toolkit's own controls do theirs.
  void setAccessibleText(const std::string& text);

  // Mouse and keys are seen before the toolkit handles them; returning true consumes them.
  virtual void onMouseMove(Point) {}
  virtual void onMouseLeave() {}
  virtual bool onLeftButtonDown(Point) { return false; }
  virtual bool onLeftButtonDoubleClick(Point) { return false; }
  virtual bool onLeftButtonUp(Point) { return false; }
  virtual bool onKeyDown(Key) { return false; }
  // During the mouse button and key handlers: the modifier:: keys held with the event.
  unsigned eventModifiers() const { return eventModifiers_; }
  // The user asked for a context menu (right button or the menu key) at `screen`; true when
  // handled.
  virtual bool onContextMenu(Point /*screen*/) { return false; }
  // One wheel message: `delta` in the desktop's units (120 per notch, positive away from the
  // user); true consumes it, false lets the toolkit's own handling run as well.
  virtual bool onMouseWheel(int, Point) { return false; }
  // Where the widget goes for a requested rectangle (parent coordinates); controls whose
  // rectangle means more than their widget (a combo box's includes its drop-down list) adjust it.
  virtual Rect widgetRect(const Rect& requested) { return requested; }

 private:
  friend class detail::WindowBridge;
  friend class WindowHandle;
  bool handleEvent(QObject* watched, QEvent* event);
  std::intptr_t dispatchMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  void timerFired(int qtTimerId);
  // Takes a top-level window out of the maximised and full-screen states without showing it.
  void leaveMaximized();
  void placeAsKept();

  std::shared_ptr<detail::WindowTarget> target_;  // outlives the bridge that refers to it
  QPointer<QWidget> widget_;
  const QWidget* registeredWidget_ = nullptr;  // this window's key for fromWidget(), while created
  std::unique_ptr<detail::WindowBridge> bridge_;
  Window* parent_ = nullptr;
  int id_ = 0;
  FontSpec font_;
  std::string accessibleText_;
  bool paintsItself_ = false;
  bool trackingLeave_ = false;
  unsigned eventModifiers_ = 0;
  std::optional<Rect> updateRect_;  // while painting
  // Where placeCentred() last put a hidden or minimised top-level window, until it is shown again. A
  // window manager that lets go of a window as it is hidden may report the window's old place
  // after the program placed it anew, and the toolkit takes that report as the window's place:
  // show() puts the window back here first. Leaving the minimised state restores the size from
  // before it: showNormal() places the window here again after that.
  std::optional<QRect> placedWhileHidden_;
  ToolTip* toolTip_ = nullptr;
  std::string iconPath_;
  std::unordered_map<unsigned, Handler> handlers_;
  std::unordered_map<unsigned, int> timers_;  // our id -> toolkit timer id
};

}  // namespace platform::ui
