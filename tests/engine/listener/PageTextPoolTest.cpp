// The page texts that capture contexts give back and the next contexts copy into.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/VdraMessage.h"
#include "engine/listener/detail/VdPageTextPool.h"

namespace {

using Vdra::VdPageTextPool;

std::string textWithRoom(std::size_t room) {
  std::string text;
  text.reserve(room);
  return text;
}

TEST(PageTextPool, AContextsPageTextIsReusedByTheNextContext) {
  auto pool = std::make_shared<VdPageTextPool>();
  const std::string longPage(300000, 'a');
  auto* first = new Vdra::VdPooledContextMsg(pool);
  first->copyHtml(longPage);
  const char* storage = first->pageHtml.data();
  first->release();
  EXPECT_EQ(pool->keptTexts(), 1u);

  Vdra::VdraMsgPtr second(new Vdra::VdPooledContextMsg(pool));
  auto* context = static_cast<Vdra::VdPooledContextMsg*>(second.get());
  context->copyHtml("<p>short</p>");
  EXPECT_EQ(context->pageHtml, "<p>short</p>");  // nothing of the earlier page
  EXPECT_EQ(context->pageHtml.data(), storage);
  EXPECT_EQ(pool->keptTexts(), 0u);
}

TEST(PageTextPool, KeepsWithinItsLimitsAndHandsOutTheSmallestTextThatFits) {
  VdPageTextPool pool;
  pool.give(textWithRoom(VdPageTextPool::kMinTextBytes - 1));  // cheap to allocate anew
  pool.give(textWithRoom(VdPageTextPool::kMaxTextBytes + 1));  // too big to hold on to
  EXPECT_EQ(pool.keptTexts(), 0u);

  pool.give(textWithRoom(VdPageTextPool::kMaxTextBytes));
  pool.give(textWithRoom(200000));
  pool.give(textWithRoom(100000));
  const std::size_t middle = pool.take(150000).capacity();
  EXPECT_GE(middle, 200000u);
  EXPECT_LT(middle, VdPageTextPool::kMaxTextBytes);
  EXPECT_GE(pool.take(150000).capacity(), VdPageTextPool::kMaxTextBytes);  // the only one left that fits
  EXPECT_GE(pool.take(50000).capacity(), 100000u);
  EXPECT_EQ(pool.take(1).capacity(), std::string().capacity());  // none left: no room
  EXPECT_EQ(pool.keptBytes(), 0u);

  for (std::size_t i = 0; i < VdPageTextPool::kMaxTexts + 4; ++i)
    pool.give(textWithRoom(VdPageTextPool::kMinTextBytes));
  EXPECT_EQ(pool.keptTexts(), VdPageTextPool::kMaxTexts);
  VdPageTextPool big;
  for (std::size_t i = 0; i < VdPageTextPool::kMaxTexts; ++i)
    big.give(textWithRoom(VdPageTextPool::kMaxTextBytes));
  EXPECT_LE(big.keptBytes(), VdPageTextPool::kMaxKeptBytes);
  EXPECT_EQ(big.keptTexts(), VdPageTextPool::kMaxKeptBytes / VdPageTextPool::kMaxTextBytes);
}

// As in the program: the Collector copies pages into contexts while another task drops the
// contexts it is done with, each giving its text back.
TEST(PageTextPool, ContextsDroppedOnAnotherThreadGiveTheirTextsBack) {
  auto pool = std::make_shared<VdPageTextPool>();
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Vdra::VdPooledContextMsg*> handed;
  constexpr int kPages = 200;
  int wrong = 0;
  std::thread router([&] {
    for (int i = 0; i < kPages; ++i) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return !handed.empty(); });
      Vdra::VdPooledContextMsg* context = handed.front();
      handed.pop_front();
      lock.unlock();
      const std::size_t size = context->pageHtml.size();
      if (context->pageHtml != std::string(size, static_cast<char>('a' + size % 26))) ++wrong;
      context->release();
    }
  });
  for (int i = 0; i < kPages; ++i) {
    const std::size_t size = 70000 + static_cast<std::size_t>(i % 7) * 20000;  // pages of several sizes
    auto* context = new Vdra::VdPooledContextMsg(pool);
    context->copyHtml(std::string(size, static_cast<char>('a' + size % 26)));
    std::lock_guard lock(mutex);
    handed.push_back(context);
    changed.notify_one();
  }
  router.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_GE(pool->keptTexts(), 1u);
  EXPECT_LE(pool->keptTexts(), VdPageTextPool::kMaxTexts);
}

}  // namespace
