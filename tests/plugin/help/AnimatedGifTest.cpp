#include "plugin/help/AnimatedGif.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HelpFixtures.h"

namespace vdrabar::testing {
namespace {

using ::testing::ElementsAre;

class AnimatedGifTest : public ::testing::Test {
 protected:
  com::ComPtr<browser::IFrameSurface> surface() {
    return com::Object<browser::IFrameSurface>::create<RecordingSurface>(record);
  }
  // Waits for `count` frames; a worker that never hands them fails here after ten seconds.
  std::vector<std::string> firstFrames(std::size_t count) {
    EXPECT_TRUE(record.waitFor([&](const auto& lines) { return lines.size() >= count; })) << count;
    auto lines = record.lines();
    lines.resize(std::min(lines.size(), count));
    return lines;
  }
  Recorder record;
};

TEST_F(AnimatedGifTest, DrawsEachFrameInOrderFromTheFirst) {
  // A delay of 0 draws the next frame at once; the first frame is drawn once, not twice.
  AnimatedGif picture(solidGif({0, 0, 50}));
  ASSERT_EQ(picture.frameCount(), 3u);
  picture.start(surface());
  EXPECT_THAT(firstFrames(3), ElementsAre("4x3 ff0000", "4x3 00ff00", "4x3 0000ff"));
  picture.destroy();
  EXPECT_FALSE(picture.started());
}

TEST_F(AnimatedGifTest, EachFrameStaysForItsOwnDelayAndDestroyEndsTheWaitAtOnce) {
  // Frame 0 has no delay, frame 1 the longest a file can hold (655.35 s): frame 1 follows frame
  // 0 at once, and the worker then waits in frame 1's delay until destroy ends it. A worker
  // that waited out the delay hangs the test until ctest's time-out.
  AnimatedGif picture(solidGif({0, 65535, 0}));
  picture.start(surface());
  EXPECT_THAT(firstFrames(2), ElementsAre("4x3 ff0000", "4x3 00ff00"));
  picture.destroy();
}

TEST_F(AnimatedGifTest, PausedPictureWaitsForPlayAndDestroyReleasesAPause) {
  {
    AnimatedGif picture(solidGif({0, 65535}));
    picture.pause();
    picture.start(surface());
    EXPECT_TRUE(picture.started());
    picture.destroy();  // returns although the worker waits for play
    EXPECT_TRUE(record.lines().empty());
  }
  AnimatedGif picture(solidGif({0, 65535}));
  picture.pause();
  picture.start(surface());
  picture.play();
  EXPECT_THAT(firstFrames(2), ElementsAre("4x3 ff0000", "4x3 00ff00"));
}

TEST_F(AnimatedGifTest, StartsNoWorkerWithoutAnAnimation) {
  const std::string twoFrames = solidGif({10, 10});
  struct Case {
    const char* name;
    AnimatedGif picture;
    bool loaded;
  };
  Case cases[] = {
      {"one frame", AnimatedGif(solidGif({10})), true},
      {"not a picture", AnimatedGif(std::string_view("GIF89a, or so it says")), false},
      {"cut short", AnimatedGif(std::string_view(twoFrames).substr(0, 40)), false},
      {"missing resource", AnimatedGif(resourceTable("GIF", "OTHER", twoFrames), "GIF", "DEMO"), false},
      {"resource of another type", AnimatedGif(resourceTable("IMAGE", "DEMO", twoFrames), "GIF", "DEMO"),
       false},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.picture.loaded(), c.loaded) << c.name;
    c.picture.start(surface());
    EXPECT_FALSE(c.picture.started()) << c.name;
  }
  const std::string table = resourceTable("GIF", "DEMO", twoFrames);
  AnimatedGif fromTable(table, "gif", "demo");  // types and names without regard to case
  EXPECT_EQ(fromTable.frameCount(), 2u);
  fromTable.start(nullptr);
  EXPECT_FALSE(fromTable.started());
}

TEST_F(AnimatedGifTest, StartsOnceAndNotAfterDestroy) {
  AnimatedGif picture(solidGif({0, 65535}));
  picture.start(surface());
  picture.start(surface());  // a second start keeps the first worker
  EXPECT_THAT(firstFrames(2), ElementsAre("4x3 ff0000", "4x3 00ff00"));
  picture.destroy();
  picture.start(surface());
  EXPECT_FALSE(picture.started());
}

}  // namespace
}  // namespace vdrabar::testing
