// The pictures compiled into the library: the bar page's bitmaps and the capture help's
// animation, as the resource table holds them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "platform/version/ModuleResources.h"
#include "plugin/help/detail/GifDecoder.h"
#include "plugin/module/ModuleInfo.h"

namespace vdrabar {
namespace {

int littleEndian16(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

TEST(PagePictures, AreEightBitBitmapsOfTheirPlacesSizes) {
  struct Case {
    int id;
    int width;
    int height;
  };
  const Case cases[] = {{251, 203, 67}, {253, 15, 15}, {254, 90, 34}, {255, 90, 34},
                        {256, 90, 34},  {257, 90, 34}, {258, 90, 34}, {259, 90, 34}};
  for (const Case& c : cases) {
    const auto bytes = platform::findResource(ownResources(), "IMAGE", c.id);
    ASSERT_TRUE(bytes) << c.id;
    ASSERT_GT(bytes->size(), 54u) << c.id;
    EXPECT_EQ(bytes->substr(0, 2), "BM") << c.id;
    EXPECT_EQ(littleEndian16(*bytes, 28), 8) << c.id;  // bits per pixel
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()),
                                          static_cast<int>(bytes->size()), "BMP");
    EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.id;
  }
  EXPECT_FALSE(platform::findResource(ownResources(), "IMAGE", 252));
}

TEST(PagePictures, DemoIsAnAnimationWithDifferentDelays) {
  const auto bytes = platform::findResource(ownResources(), "GIF", "DEMO");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(0, 6), "GIF89a");
  const auto picture = decodeGif(*bytes);
  ASSERT_TRUE(picture);
  ASSERT_GT(picture->frames.size(), 2u);
  EXPECT_EQ(GifCanvas(*picture).frame(0).size(), (platform::ui::Size{482, 333}));
  std::set<int> delays;
  for (const GifImage& frame : picture->frames) delays.insert(frame.delay);
  EXPECT_GT(delays.size(), 1u);
  EXPECT_GT(*delays.begin(), 0);
}

}  // namespace
}  // namespace vdrabar
