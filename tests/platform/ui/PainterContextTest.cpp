#include <QImage>

#include <gtest/gtest.h>

#include "platform/ui/PainterContext.h"

namespace {

using namespace platform::ui;

QImage blank(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

int calcWidth(const std::string& s, unsigned flags) {
  QImage image = blank(10, 10);
  PainterContext dc(image);
  Rect r{0, 0, 0, 0};
  dc.drawText(s, r, flags | text::kCalcRect | text::kSingleLine);
  return r.width();
}

int extentWidth(const std::string& s) {
  QImage image = blank(10, 10);
  PainterContext dc(image);
  return dc.textExtent(s).cx;
}

QImage render(const std::string& s, unsigned flags) {
  QImage image = blank(60, 24);
  PainterContext dc(image);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  Rect r{2, 2, 58, 22};
  dc.drawText(s, r, flags | text::kSingleLine);
  return image;
}

TEST(PainterContextText, AmpersandPrefixAsTheDesktopDid) {
  struct Case {
    const char* text;
    unsigned flags;
    const char* sameWidthAs;
  } const cases[] = {
      {"&File", 0, "File"},
      {"A&&B", 0, "A&B"},
      {"&File", text::kNoPrefix, "&File"},
      {"A&&B", text::kNoPrefix, "A&&B"},
  };
  for (const auto& c : cases) EXPECT_EQ(calcWidth(c.text, c.flags), extentWidth(c.sameWidthAs)) << c.text;

  // "&F" underlines the F, so it differs from a plain "F"; "&&" draws what a literal "&" draws.
  EXPECT_NE(render("&F", 0), render("F", 0));
  EXPECT_EQ(render("a&&b", 0), render("a&b", text::kNoPrefix));
}

TEST(PainterContextText, VerticallyCentredTextReportsItsBottom) {
  QImage image = blank(100, 40);
  PainterContext dc(image);
  const int height = dc.textMetrics().height;
  Rect r{0, 0, 100, 40};
  const int bottom = dc.drawText("Link", r, text::kSingleLine | text::kVCenter);
  EXPECT_NEAR(bottom, (40 - height) / 2 + height, 1);
  Rect top{0, 0, 100, 40};
  EXPECT_EQ(dc.drawText("Link", top, text::kSingleLine), height);
}

TEST(PainterContextText, EndEllipsisKeepsTheTextInsideTheRectangle) {
  QImage image = blank(200, 20);
  PainterContext dc(image);
  const std::string longText(40, 'w');
  Rect r{0, 0, 60, 20};
  dc.drawText(longText, r, text::kSingleLine | text::kEndEllipsis | text::kNoPrefix);
  for (int y = 0; y < 20; ++y) {
    for (int x = 60; x < 200; ++x) ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
  }
}

// A box made as wide as a text's measure shows the text whole; one pixel less cuts it. The texts'
// advances lie a fraction above their measure, which once cut them ("5.50" showed as "5.…").
TEST(PainterContextText, EndEllipsisCutsOnlyTextsLongerThanTheirBox) {
  for (const char* s : {"5.50", "10.99", "Teapot zq69aa81 00", "$12.00", "&File"}) {
    const int width = extentWidth(s);
    auto drawn = [s](int boxWidth) {
      QImage image = blank(200, 20);
      PainterContext dc(image);
      dc.setBackgroundMode(BackgroundMode::Transparent);
      Rect r{0, 0, boxWidth, 20};
      dc.drawText(s, r, text::kSingleLine | text::kNoPrefix | text::kEndEllipsis);
      return image;
    };
    const QImage whole = drawn(200);
    EXPECT_EQ(drawn(width), whole) << s << " in " << width << " pixels";
    EXPECT_NE(drawn(width - 1), whole) << s << " in " << width - 1 << " pixels";
  }
}

TEST(PainterContextDrawing, LinesLeaveOutTheirEndPoint) {
  QImage image = blank(10, 10);
  {
    PainterContext dc(image);
    dc.selectPen(Pen{colors::kBlack, 1});
    dc.drawLine({1, 2}, {6, 2});
    dc.drawLine({8, 1}, {8, 4});
  }
  for (int x = 0; x < 8; ++x) EXPECT_EQ(image.pixel(x, 2) == qRgb(0, 0, 0), x >= 1 && x < 6) << x;
  for (int y = 0; y < 10; ++y) EXPECT_EQ(image.pixel(8, y) == qRgb(0, 0, 0), y >= 1 && y < 4) << y;
}

TEST(PainterContextDrawing, BitmapsCopyOneToOneOrStretchByNearestPixel) {
  QImage source(2, 2, QImage::Format_ARGB32_Premultiplied);
  source.setPixel(0, 0, qRgb(255, 0, 0));
  source.setPixel(1, 0, qRgb(0, 255, 0));
  source.setPixel(0, 1, qRgb(0, 0, 255));
  source.setPixel(1, 1, qRgb(0, 0, 0));
  const Bitmap bitmap(source);
  QImage image = blank(8, 8);
  {
    PainterContext dc(image);
    dc.drawBitmap(bitmap, {0, 0, 2, 2});
    dc.drawBitmap(bitmap, {4, 4, 8, 8});
  }
  EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(2, 0), qRgb(255, 255, 255));
  // Stretched twice: each source pixel becomes a 2 x 2 block, no blending.
  EXPECT_EQ(image.pixel(4, 4), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(6, 4), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(5, 6), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(7, 7), qRgb(0, 0, 0));
}

TEST(PainterContextDrawing, ConstantAlphaBlendMixesTheOverlay) {
  QImage image = blank(4, 4);
  {
    PainterContext dc(image);
    dc.alphaBlend(Bitmap(4, 4, Color::rgb(0x66, 0x99, 0x99)), {0, 0, 4, 4}, 102);
  }
  const QRgb p = image.pixel(2, 2);
  const auto mix = [](int overlay) { return 255 + (overlay - 255) * 102 / 255; };
  EXPECT_NEAR(qRed(p), mix(0x66), 2);
  EXPECT_NEAR(qGreen(p), mix(0x99), 2);
  EXPECT_NEAR(qBlue(p), mix(0x99), 2);
}

TEST(PainterContextDrawing, FrameRectDrawsOnlyTheBorderInsideTheRectangle) {
  QImage image = blank(10, 10);
  {
    PainterContext dc(image);
    dc.frameRect({2, 2, 8, 8}, colors::kBlack);
  }
  EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(7, 7), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(8, 8), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}

}  // namespace
