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

}  // namespace testing_support
