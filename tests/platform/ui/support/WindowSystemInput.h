#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <string>

#include "platform/ui/Window.h"

// Input as a person gives it: the keyboard focus where a click or Tab would put it, and clicks
// and keys through the top-level window, as the window system delivers them (a real X press takes
// the same path through the toolkit).
namespace testing_support {

// Shows the window and gives the keyboard focus to `focus` (the offscreen platform needs the
// window active for that).
inline void showAndFocus(platform::ui::Window& top, QWidget* focus) {
  top.show();
  QApplication::setActiveWindow(top.widget());
  focus->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
}

// A click (`clicks` 1) or a double click (2) at `at`, in `widget`'s coordinates, as a window
// system delivers it: through its window's input, where the toolkit finds the widget under the
// point and turns two quick clicks into press, release, double click and release.
inline void clickAsWindowSystem(const QWidget* widget, QPoint at, int clicks = 1) {
  QWindow* window = widget->window()->windowHandle();
  const QPoint inWindow = window->mapFromGlobal(widget->mapToGlobal(at));
  if (clicks == 2) {
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
  } else {
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
  }
}
// The same in the middle of `widget`.
inline void clickAsWindowSystem(const QWidget* widget, int clicks = 1) {
  clickAsWindowSystem(widget, widget->rect().center(), clicks);
}

// Presses and releases `key` on the top-level window that holds `widget`: the toolkit hands it
// to that window's focus widget and, while a widget leaves the key alone, to its parents in turn.
inline void pressKeyAsWindowSystem(const QWidget* widget, Qt::Key key,
                                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}

// Window-system time for key events stamped by hand: milliseconds, as X11 counts them, far
// enough on for each gesture that nothing before it counts as held.
inline quint64 nextKeyGestureTime() {
  static quint64 time = 0;
  return time += 10000;
}

// Hands `key` to the top-level window that holds `widget` as the toolkit reads it from the window
// system: a press or release, stamped `at`, marked auto-repeated or not.
inline void sendStampedKey(const QWidget* widget, Qt::Key key, QEvent::Type type, quint64 at,
                           const QString& text, bool autoRepeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
  event.setTimestamp(at);
  QCoreApplication::sendEvent(widget->window()->windowHandle(), &event);
}

// Holds `key` down on the top-level window that holds `widget` long enough for `repeats`
// auto-repeats, then lets it go. X11 repeats a held key, after its repeat delay (660 ms) and then
// 25 times a second, as a release and a press stamped with one time; only the first press and the
// last release are the person's own. The toolkit marks the pairs as auto-repeated
// (QKeyEvent::isAutoRepeat) when it finds both queued at once; with `repeatsMarked` false they
// come as it hands them on when it misses that: plain releases and presses.
inline void holdKeyAsWindowSystem(const QWidget* widget, Qt::Key key, int repeats, const QString& text,
                                  bool repeatsMarked = true) {
  quint64 time = nextKeyGestureTime();
  sendStampedKey(widget, key, QEvent::KeyPress, time, text);
  time += 660 - 40;
  for (int i = 0; i < repeats; ++i) {
    time += 40;
    sendStampedKey(widget, key, QEvent::KeyRelease, time, text, repeatsMarked);
    sendStampedKey(widget, key, QEvent::KeyPress, time, text, repeatsMarked);
  }
  sendStampedKey(widget, key, QEvent::KeyRelease, time += 1000, text);
  QCoreApplication::processEvents();
}

// Taps `key` twice, quickly, the second press in the millisecond the first tap let go (as a
// program may send them).
inline void tapKeyTwiceAtOnce(const QWidget* widget, Qt::Key key, const QString& text = {}) {
  const quint64 time = nextKeyGestureTime();
  sendStampedKey(widget, key, QEvent::KeyPress, time, text);
  sendStampedKey(widget, key, QEvent::KeyRelease, time + 30, text);
  sendStampedKey(widget, key, QEvent::KeyPress, time + 30, text);
  sendStampedKey(widget, key, QEvent::KeyRelease, time + 60, text);
  QCoreApplication::processEvents();
}

// Presses the left button at `from` and lets it go at `to` (both in `widget`'s coordinates, `to`
// anywhere in its window), moving the pointer there with the button held.
inline void dragAsWindowSystem(const QWidget* widget, QPoint from, QPoint to) {
  QWindow* window = widget->window()->windowHandle();
  const auto inWindow = [&](QPoint at) { return window->mapFromGlobal(widget->mapToGlobal(at)); };
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(from));
  QTest::mouseMove(window, inWindow(to));
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(to));
}

// Types `text` (printable ASCII) the same way, a key for each character.
inline void typeAsWindowSystem(const QWidget* widget, const std::string& text) {
  for (const char c : text) QTest::keyClick(widget->window()->windowHandle(), c);
}

// Gives `control` (a control of the top-level window `top`) the focus, then types `text` or
// presses `key` there.
inline void typeInto(platform::ui::Window& top, platform::ui::Window& control, const std::string& text) {
  showAndFocus(top, control.widget());
  typeAsWindowSystem(control.widget(), text);
}
inline void pressOn(platform::ui::Window& top, platform::ui::Window& control, Qt::Key key = Qt::Key_Return) {
  showAndFocus(top, control.widget());
  pressKeyAsWindowSystem(control.widget(), key);
}

// What a person does to a button or a check box, for tables of cases.
enum class Gesture {
  Click,
  DoubleClick,
  Space,             // with the keyboard focus on it
  HeldSpace,         // the same, held down until the key repeats
  HeldSpaceMissed,   // the same, the repeats not marked as such (holdKeyAsWindowSystem)
  SpaceTwiceAtOnce,  // two quick taps, the second at once (tapKeyTwiceAtOnce)
  PressDraggedOff,   // pressed on it, moved off and let go beside it
};

inline const char* nameOf(Gesture gesture) {
  switch (gesture) {
    case Gesture::Click:
      return "click";
    case Gesture::DoubleClick:
      return "double click";
    case Gesture::Space:
      return "Space";
    case Gesture::HeldSpace:
      return "held Space";
    case Gesture::HeldSpaceMissed:
      return "held Space, repeats missed";
    case Gesture::SpaceTwiceAtOnce:
      return "Space twice at once";
    case Gesture::PressDraggedOff:
      return "press dragged off";
  }
  return "?";
}

// Does `gesture` to `control`, a control of the top-level window `top`, through the window system,
// with the window shown and the keyboard focus on the control (where a click puts it).
inline void perform(platform::ui::Window& top, platform::ui::Window& control, Gesture gesture) {
  QWidget* widget = control.widget();
  showAndFocus(top, widget);
  switch (gesture) {
    case Gesture::Click:
      clickAsWindowSystem(widget);
      break;
    case Gesture::DoubleClick:
      clickAsWindowSystem(widget, 2);
      break;
    case Gesture::Space:
      pressKeyAsWindowSystem(widget, Qt::Key_Space);
      break;
    case Gesture::HeldSpace:
      holdKeyAsWindowSystem(widget, Qt::Key_Space, 5, QStringLiteral(" "));
      break;
    case Gesture::HeldSpaceMissed:
      holdKeyAsWindowSystem(widget, Qt::Key_Space, 5, QStringLiteral(" "), false);
      break;
    case Gesture::SpaceTwiceAtOnce:
      tapKeyTwiceAtOnce(widget, Qt::Key_Space, QStringLiteral(" "));
      break;
    case Gesture::PressDraggedOff:
      dragAsWindowSystem(widget, widget->rect().center(), {widget->width() / 2, widget->height() + 8});
      break;
  }
}

}  // namespace testing_support
