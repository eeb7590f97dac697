#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <vector>

#include "WindowSystemInput.h"
#include "platform/ui/Window.h"

namespace testing_support {

// A top-level window that records the commands its children send it.
class RecordingParent : public platform::ui::Window {
 public:
  struct Command {
    int id;
    int code;
    platform::ui::Window* source;
    friend bool operator==(const Command&, const Command&) = default;
  };
  std::vector<Command> commands;
  std::vector<std::pair<int, int>> hscrolls;

 protected:
  bool onCommand(int id, int code, platform::ui::Window* source) override {
    commands.push_back({id, code, source});
    return true;
  }
  void onHScroll(int code, int position, platform::ui::Window*) override {
    hscrolls.emplace_back(code, position);
  }
};

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A click (`clicks` 1) or a double click (2) in the middle of `widget` as a window system
// delivers it: through its window's input, where the toolkit turns two quick clicks into press,
// release, double click and release.
inline void clickAsWindowSystem(QWidget* widget, int clicks = 1) {
  QWindow* window = widget->window()->windowHandle();
  const QPoint at = window->mapFromGlobal(widget->mapToGlobal(widget->rect().center()));
  if (clicks == 2) {
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
  } else {
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
  }
}

// A click at `at` (in `widget`'s coordinates) as a window system delivers it, through its
// window's input: the toolkit finds the widget under the point.
inline void clickAsWindowSystem(QWidget* widget, QPoint at) {
  QWindow* window = widget->window()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(widget->mapToGlobal(at)));
}

}  // namespace testing_support
