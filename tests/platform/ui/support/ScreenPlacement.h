#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ui/Window.h"

// Where windows sit on the screen, for tests of dialog placement.
namespace testing_support {

// Where a top-level window sits on the screen, its frame included.
inline platform::ui::Rect frameRect(const platform::ui::Window& window) {
  const QRect r = window.widget()->frameGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Where a dialog was put, in the dialog layer's own terms: the top-left corner of its frame and
// its size without the frame (the window manager adds the frame only once the dialog is shown).
struct Placement {
  platform::ui::Point at;
  platform::ui::Size size;
};
inline Placement placementOf(const platform::ui::Window& window) {
  const QWidget* w = window.widget();
  return {{w->frameGeometry().left(), w->frameGeometry().top()}, {w->width(), w->height()}};
}

// The primary screen's work area (the screen less panels and docks).
inline platform::ui::Rect workArea() {
  const QRect r = QGuiApplication::primaryScreen()->availableGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace testing_support
