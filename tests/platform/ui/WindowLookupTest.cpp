#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/Window.h"

namespace {

using platform::ui::Window;

TEST(WindowLookup, FindsTheWindowOfItsOwnWidgetOnly) {
  Window frame;
  Window pane;
  ASSERT_TRUE(frame.create(nullptr, 1, {0, 0, 100, 100}));
  ASSERT_TRUE(pane.create(&frame, 2, {0, 0, 50, 50}));
  auto* plain = new QWidget(frame.widget());  // a widget of no window; the frame's widget owns it

  EXPECT_EQ(Window::fromWidget(frame.widget()), &frame);
  EXPECT_EQ(Window::fromWidget(pane.widget()), &pane);
  EXPECT_EQ(Window::fromWidget(plain), nullptr);
  EXPECT_EQ(Window::fromWidget(nullptr), nullptr);

  // Created again, the window is found through its new widget.
  pane.destroy();
  ASSERT_TRUE(pane.create(&frame, 2, {0, 0, 50, 50}));
  EXPECT_EQ(Window::fromWidget(pane.widget()), &pane);
}

// A child's widget goes with its parent's while the child window lives on; widgets made after
// that may take the freed addresses. Destroying the child later must not lose their windows.
TEST(WindowLookup, WindowsOnReusedWidgetAddressesSurviveTheEarlierOwnersEnd) {
  Window parent;
  Window child;
  ASSERT_TRUE(parent.create(nullptr, 1, {0, 0, 100, 100}));
  ASSERT_TRUE(child.create(&parent, 2, {0, 0, 50, 50}));
  parent.destroy();  // deletes the child's widget as well
  EXPECT_EQ(child.widget(), nullptr);

  std::vector<std::unique_ptr<Window>> later;
  for (int i = 0; i < 4; ++i) {
    later.push_back(std::make_unique<Window>());
    ASSERT_TRUE(later.back()->create(nullptr, 10 + i, {0, 0, 10, 10}));
  }
  child.destroy();
  for (const auto& window : later) EXPECT_EQ(Window::fromWidget(window->widget()), window.get());
}

}  // namespace
