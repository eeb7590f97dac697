#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TestMessages.h"
#include "engine/core/VdraContextMsg.h"
#include "platform/core/Mutex.h"

namespace {

using engine_test::CountedMessage;

TEST(MessageReferences, ManyThreadsAddAndReleaseAndTheLastReleaseFrees) {
  std::atomic<int> destroyed{0};
  auto* message = new CountedMessage(destroyed);
  constexpr int kThreads = 8;
  constexpr int kRounds = 10000;
  for (int i = 0; i < kThreads; ++i) message->addRef();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([message] {
      for (int i = 0; i < kRounds; ++i) {
        message->addRef();
        message->release();
      }
      message->release();
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(message->release(), 0);
  EXPECT_EQ(destroyed, 1);
}

TEST(MessageReferences, HolderReleasesOnceAndDetachKeeps) {
  std::atomic<int> destroyed{0};
  {
    Vdra::VdraMsgPtr holder(new CountedMessage(destroyed));
    Vdra::VdraMsgPtr moved(std::move(holder));
    EXPECT_EQ(holder.get(), nullptr);
  }
  EXPECT_EQ(destroyed, 1);
  Vdra::VdraMessage* kept = nullptr;
  {
    Vdra::VdraMsgPtr holder(new CountedMessage(destroyed));
    kept = holder.detach();
  }
  EXPECT_EQ(destroyed, 1);
  kept->release();
  EXPECT_EQ(destroyed, 2);
}

TEST(ContextMessage, StartsOpenAndDerivesAddressParts) {
  Vdra::VdraMsgPtr holder(new Vdra::VdraContextMsg());
  auto* context = static_cast<Vdra::VdraContextMsg*>(holder.get());
  EXPECT_EQ(context->kind, Vdra::MSG_CONTEXT);
  {
    platform::MutexLock lock(context->answerMutex);
    EXPECT_EQ(context->answer, -1);
    EXPECT_EQ(context->answerMarker, 0);
  }
  EXPECT_EQ(context->state, Vdra::PAGE_RECEIVED);
  context->setUrl("https://www.shop.example/item/7?ref=mail");
  EXPECT_EQ(context->siteAddress, "www.shop.example/item/7");
  EXPECT_EQ(context->host, "www.shop.example");
  EXPECT_EQ(context->hostKey, "www_shop_example");
}

}  // namespace
