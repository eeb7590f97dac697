#include "platform/core/Trace.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Trace, SinkReceivesWholeFormattedLines) {
  std::vector<std::string> lines;
  auto previous = platform::setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  platform::tracef("CMainFrame::OnTimer: %s: %d\n", "VDRA_PING_TIMER_ID", 7);
  platform::trace("plain\n");
  platform::setTraceSink(previous);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "CMainFrame::OnTimer: VDRA_PING_TIMER_ID: 7\n");
  EXPECT_EQ(lines[1], "plain\n");
}

TEST(Trace, LinesFromManyThreadsStayWhole) {
  std::vector<std::string> lines;
  auto previous = platform::setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) platform::tracef("thread %d line %d\n", t, i);
    });
  }
  for (auto& thread : threads) thread.join();
  platform::setTraceSink(previous);
  EXPECT_EQ(lines.size(), 400u);
  for (const auto& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u);
}

}  // namespace
