#pragma once

#include <QApplication>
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

}  // namespace testing_support
