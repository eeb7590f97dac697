// The header control's sections and notifications, and what the window layer tells handlers
// about modifier keys, context-menu requests and the area to paint.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/HeaderControl.h"

namespace {

using namespace platform::ui;

class Parent : public Window {
 public:
  struct Note {
    int code;
    int section;
    friend bool operator==(const Note&, const Note&) = default;
  };
  std::vector<Note> notes;

 protected:
  bool onCommand(int, int code, Window* source) override {
    notes.push_back({code, static_cast<HeaderControl*>(source)->clickedSection()});
    return true;
  }
};

void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::KeyboardModifiers held = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                    held);
  QApplication::sendEvent(widget, &event);
}

TEST(HeaderControl, SectionsAndNotifications) {
  Parent parent;
  parent.create(nullptr, 0, {0, 0, 400, 100});
  HeaderControl header;
  header.create(&parent, 7, {0, 0, 385, 19});
  header.setSections({{"Item", 190}, {"Price", 60}, {"Tags", 100}});
  EXPECT_EQ(header.sectionRect(1), (Rect{190, 0, 250, 19}));
  EXPECT_EQ(header.sectionAt({189, 5}), 0);
  EXPECT_EQ(header.sectionAt({190, 5}), 1);
  EXPECT_EQ(header.sectionAt({360, 5}), -1);  // right of the last section

  mouse(header.widget(), QEvent::MouseButtonPress, {200, 5});
  mouse(header.widget(), QEvent::MouseButtonDblClick, {10, 5});
  mouse(header.widget(), QEvent::MouseButtonPress, {370, 5});
  header.setEnabled(false);
  mouse(header.widget(), QEvent::MouseButtonPress, {10, 5});
  EXPECT_EQ(parent.notes, (std::vector<Parent::Note>{{HeaderControl::kItemClick, 1},
                                                     {HeaderControl::kItemDoubleClick, 0}}));
}

// Records what the handlers are told.
class Probe : public Window {
 public:
  std::vector<unsigned> modifiers;
  std::vector<Point> menus;
  std::vector<Rect> painted;

 protected:
  void onAttached() override { setPaintsItself(true); }
  void onPaint(DrawContext&) override { painted.push_back(updateRect()); }
  bool onLeftButtonDown(Point) override {
    modifiers.push_back(eventModifiers());
    return true;
  }
  bool onContextMenu(Point screen) override {
    menus.push_back(screen);
    return true;
  }
};

TEST(WindowEvents, ModifiersContextMenuAndUpdateArea) {
  Probe probe;
  probe.create(nullptr, 0, {0, 0, 200, 100});
  probe.show();
  QApplication::processEvents();
  QWidget* w = probe.widget();
  mouse(w, QEvent::MouseButtonPress, {5, 5});
  mouse(w, QEvent::MouseButtonPress, {5, 5}, Qt::ShiftModifier);
  mouse(w, QEvent::MouseButtonPress, {5, 5}, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(probe.modifiers,
            (std::vector<unsigned>{0, modifier::kShift, modifier::kShift | modifier::kControl}));

  const QPoint global = w->mapToGlobal(QPoint(30, 40));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(30, 40), global);
  QApplication::sendEvent(w, &menu);
  ASSERT_EQ(probe.menus.size(), 1u);
  EXPECT_EQ(probe.menus[0], (Point{global.x(), global.y()}));
  EXPECT_EQ(probe.fromScreen(probe.menus[0]), (Point{30, 40}));

  QApplication::processEvents();
  probe.painted.clear();
  w->repaint(QRect(10, 20, 30, 40));
  ASSERT_EQ(probe.painted.size(), 1u);
  EXPECT_EQ(probe.painted[0], (Rect{10, 20, 40, 60}));
}

}  // namespace
