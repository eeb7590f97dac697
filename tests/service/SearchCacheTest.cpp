#include <gtest/gtest.h>

#include "detail/SearchCache.h"

namespace vdrasvc {
namespace {

TEST(GenerationCache, ServesOnlyTheGenerationAValueWasWorkedOutAt) {
  GenerationCache<int> cache(2);
  cache.keep("a", 5, 10);
  EXPECT_EQ(cache.find("a", 5), 10);
  EXPECT_EQ(cache.find("a", 6), std::nullopt);
  EXPECT_EQ(cache.find("b", 5), std::nullopt);
  cache.keep("a", 6, 11);
  EXPECT_EQ(cache.find("a", 5), std::nullopt);
  EXPECT_EQ(cache.find("a", 6), 11);

  // Full: a new generation's entry first drops the older ones, a third of the same one all.
  cache.keep("b", 6, 1);
  cache.keep("c", 7, 2);
  EXPECT_EQ(cache.find("a", 6), std::nullopt);
  EXPECT_EQ(cache.find("c", 7), 2);
  cache.keep("d", 7, 3);
  cache.keep("e", 7, 4);
  EXPECT_EQ(cache.find("c", 7), std::nullopt);
  EXPECT_EQ(cache.find("e", 7), 4);
}

TEST(MatchSet, InvertedSetHoldsTheOtherProducts) {
  // Ids 1..5 exist; the expression hits 2 and 4.
  const std::vector<bool> hits = {false, false, true, false, true, false};
  const MatchSet plain(hits, 2, false, 5);
  const MatchSet inverted(hits, 2, true, 5);
  EXPECT_EQ(plain.count(), 2);
  EXPECT_EQ(inverted.count(), 3);
  for (std::int64_t id = 1; id <= 5; ++id) {
    EXPECT_EQ(plain.contains(id), id == 2 || id == 4) << id;
    EXPECT_NE(inverted.contains(id), plain.contains(id)) << id;
  }
  EXPECT_FALSE(plain.contains(-1));
  EXPECT_FALSE(plain.contains(99));
}

}  // namespace
}  // namespace vdrasvc
