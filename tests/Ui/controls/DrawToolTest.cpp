#include <QImage>

#include <gtest/gtest.h>

#include "RecordingDrawContext.h"
#include "Ui/controls/Picture.h"
#include "Ui/controls/UiColors.h"
#include "Ui/controls/VdraDrawTool.h"
#include "platform/core/Trace.h"
#include "platform/ui/PainterContext.h"

namespace {

using namespace platform::ui;
using testing_support::RecordingDrawContext;

// Every byte is 7 pixels wide and every line 16 high in the recording context.
constexpr int W = RecordingDrawContext::kCharWidth;

TEST(DrawImage, ScalesIntoTheBoxKeepingProportions) {
  struct Case {
    int width, height;
    Rect box;
    Rect drawn;
  } const cases[] = {
      {256, 96, {0, 0, 128, 96}, {0, 22, 128, 74}},      // wide: 48 + 4 high, 22 down
      {128, 192, {0, 0, 128, 96}, {30, 0, 98, 96}},      // tall: 64 + 4 wide, 30 right
      {256, 96, {10, 20, 138, 116}, {10, 42, 138, 94}},  // the same, box elsewhere
      {16, 16, {0, 0, 128, 96}, {14, 0, 114, 96}},       // small images are enlarged too
      {128, 96, {0, 0, 128, 96}, {-2, 0, 130, 96}},      // same proportions: 4 wider, centred
  };
  for (const auto& c : cases) {
    RecordingDrawContext dc;
    dc.setTextColor(Color::rgb(1, 2, 3));
    const Bitmap bitmap(c.width, c.height, colors::kBlack);
    VdraDrawTool::DrawImage(dc, &bitmap, c.box);
    ASSERT_EQ(dc.blits.size(), 1u) << c.width << "x" << c.height;
    EXPECT_EQ(dc.blits[0].target, c.drawn) << c.width << "x" << c.height;
    ASSERT_EQ(dc.frames.size(), 1u);
    EXPECT_EQ(dc.frames[0].rect, c.box);
    EXPECT_EQ(dc.frames[0].color, Color::rgb(1, 2, 3));
  }
}

TEST(DrawImage, WithoutBitmapSaysNoImage) {
  RecordingDrawContext dc;
  VdraDrawTool::DrawImage(dc, nullptr, {0, 0, 128, 96});
  ASSERT_EQ(dc.texts.size(), 1u);
  EXPECT_EQ(dc.texts[0].text, "No image");
  EXPECT_EQ(dc.texts[0].rect, (Rect{0, 39, 128, 96}));
  EXPECT_EQ(dc.texts[0].flags, text::kCenter | text::kWordBreak | text::kNoPrefix);
  EXPECT_TRUE(dc.blits.empty());
  ASSERT_EQ(dc.frames.size(), 1u);
}

TEST(DrawImage, RenderedPixelsFillOnlyTheComputedRectangle) {
  QImage image(128, 96, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    PainterContext dc(image);
    dc.setTextColor(colors::kBlack);
    const Bitmap red(256, 96, Color::rgb(255, 0, 0));
    VdraDrawTool::DrawImage(dc, &red, {0, 0, 128, 96});
  }
  EXPECT_EQ(image.pixel(64, 21), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(64, 22), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(64, 73), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(64, 74), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(0, 50), qRgb(0, 0, 0)) << "frame";
  EXPECT_EQ(image.pixel(127, 50), qRgb(0, 0, 0)) << "frame";
}

std::vector<std::string> textsOf(const RecordingDrawContext& dc) {
  std::vector<std::string> out;
  for (const auto& t : dc.texts) out.push_back(t.text);
  return out;
}

TEST(DrawWrappedText, LinesEndInEllipsisOnlyWhenTextIsLeft) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    int maxLines;
    V lines;
    int height;
  } const cases[] = {
      {"aaaa bbbb cccc dddd", 2, V{"aaaa bbbb", "cccc dddd"}, 32},        // exactly two lines
      {"aaaa bbbb cccc dddd eeee", 2, V{"aaaa bbbb", "cccc dd..."}, 32},  // more: cut with "..."
      {"aaaa   bbbb", 5, V{"aaaa", "bbbb"}, 32},                          // blanks between lines skipped
      {"abcdefghijklmnop xy", 3, V{"", "", "abcdefg..."}, 48},            // too wide: tried again, then cut
      {"aaaa bbbb", 0, V{}, 0},
      {"", 3, V{}, 0},
  };
  for (const auto& c : cases) {
    RecordingDrawContext dc;
    EXPECT_EQ(VdraDrawTool::DrawWrappedText(dc, c.text, {0, 10, 10 * W, 200}, text::kNoPrefix, c.maxLines),
              c.height)
        << c.text;
    EXPECT_EQ(textsOf(dc), c.lines) << c.text;
    for (std::size_t i = 0; i < dc.texts.size(); ++i)
      EXPECT_EQ(dc.texts[i].rect.top, 10 + 16 * static_cast<int>(i));
  }
}

TEST(DrawWrappedText, CalculateOnlyMeasuresWithoutDrawing) {
  RecordingDrawContext dc;
  EXPECT_EQ(
      VdraDrawTool::DrawWrappedText(dc, "aaaa bbbb cccc dddd eeee", {0, 0, 10 * W, 100}, text::kCalcRect, 3),
      48);
  EXPECT_TRUE(dc.texts.empty());
}

TEST(DrawLink, SingleLineUnderlineMeasuredOrGivenButNeverBeyondTheRectangle) {
  struct Case {
    int givenWidth;
    int underlineEnd;
  } const cases[] = {{0, 10 + 8 * W}, {30, 40}, {500, 200}};
  for (const auto& c : cases) {
    RecordingDrawContext dc;
    const Color before = Color::rgb(200, 0, 0);
    dc.setTextColor(before);
    const Pen pen = dc.selectPen(Pen{before, 4});
    EXPECT_EQ(VdraDrawTool::DrawLink(dc, "Advanced", {10, 5, 200, 25}, text::kSingleLine, c.givenWidth), 16);
    ASSERT_EQ(dc.lines.size(), 1u);
    EXPECT_EQ(dc.lines[0].from, (Point{10, 21}));
    EXPECT_EQ(dc.lines[0].to, (Point{c.underlineEnd, 21})) << c.givenWidth;
    EXPECT_EQ(dc.lines[0].pen, (Pen{Vdra::colors::kLink, 1}));
    EXPECT_EQ(dc.texts[0].color, Vdra::colors::kLink);
    EXPECT_EQ(dc.textColor(), before) << "colour restored";
    EXPECT_EQ(dc.pen(), (Pen{before, 4})) << "pen restored";
    (void)pen;
  }
}

TEST(DrawLink, VerticallyCentredLinkIsUnderlinedAtTheTextBottom) {
  RecordingDrawContext dc;
  EXPECT_EQ(VdraDrawTool::DrawLink(dc, "ab", {0, 0, 100, 30}, text::kSingleLine | text::kVCenter), 23);
  EXPECT_EQ(dc.lines.at(0).from.y, 23);
}

TEST(DrawLink, MultiLineUnderlinesEachLineAndAlwaysEnds) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    std::vector<int> underlines;
  } const cases[] = {
      {"aaaa bbbb cccc", {"aaaa bbbb", "cccc"}, {9 * W, 4 * W}},
      // A word wider than the rectangle gets a line of its own, its underline cut at the edge.
      {"abcdefghijklmnop qq", {"abcdefghijklmnop", "qq"}, {10 * W, 2 * W}},
      {"  abcdefghijklmnopqrstuvwxyz  ", {"abcdefghijklmnopqrstuvwxyz"}, {10 * W}},
  };
  for (const auto& c : cases) {
    RecordingDrawContext dc;
    const int height = VdraDrawTool::DrawLink(dc, c.text, {0, 0, 10 * W, 500}, 0);
    EXPECT_EQ(height, 17 * static_cast<int>(c.lines.size())) << c.text;
    EXPECT_EQ(textsOf(dc), c.lines) << c.text;
    ASSERT_EQ(dc.lines.size(), c.underlines.size());
    for (std::size_t i = 0; i < dc.lines.size(); ++i) {
      EXPECT_EQ(dc.lines[i].from, (Point{0, 17 * static_cast<int>(i) + 16}));
      EXPECT_EQ(dc.lines[i].to.x, c.underlines[i]) << c.text;
    }
  }
  RecordingDrawContext dc;
  EXPECT_EQ(VdraDrawTool::DrawLink(dc, "aaaa bbbb cccc", {0, 0, 10 * W, 500}, text::kCalcRect), 34);
  EXPECT_TRUE(dc.texts.empty());
  EXPECT_TRUE(dc.lines.empty());
}

TEST(DrawItemRow, StopsAtTheFirstTextThatDoesNotFit) {
  using V = std::vector<std::string>;
  struct Case {
    bool ellipsis;
    int right;
    V drawn;
    std::vector<int> lefts;
  } const cases[] = {
      // Three tags, the second too wide: only the first (and "..." when asked).
      {false, 60, V{"aa"}, {0}},
      {true, 60, V{"aa", "..."}, {0, 24}},
      // Everything fits: no "..." even when asked. Gap: 1.5 average widths = 10.
      {true, 300, V{"aa", "bbbbbbbbbb", "c"}, {0, 24, 104}},
      {false, 100, V{"aa", "bbbbbbbbbb"}, {0, 24}},
  };
  for (const auto& c : cases) {
    RecordingDrawContext dc;
    VdraDrawTool::DrawItemRow(dc, {"aa", "bbbbbbbbbb", "c"}, {0, 0, c.right, 16}, text::kNoPrefix,
                              c.ellipsis);
    EXPECT_EQ(textsOf(dc), c.drawn) << c.right << " " << c.ellipsis;
    for (std::size_t i = 0; i < dc.texts.size() && i < c.lefts.size(); ++i) {
      EXPECT_EQ(dc.texts[i].rect.left, c.lefts[i]);
    }
    if (c.ellipsis && dc.texts.back().text == "...") {
      EXPECT_EQ(dc.texts.back().rect.right, c.right);
    }
  }
}

TEST(Picture, ResourcesAndHandles) {
  RecordingDrawContext dc;
  std::vector<std::string> trace;
  auto previous = platform::setTraceSink([&](std::string_view line) { trace.emplace_back(line); });
  EXPECT_FALSE(Picture::DrawBitmapResource(nullptr, 163, {0, 0, 12, 14}));
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(Picture::DrawBitmapResource(&dc, 9999, {0, 0, 12, 14}));
  EXPECT_TRUE(Picture::DrawBitmapResource(&dc, 163, {5, 5, 17, 19}));
  platform::setTraceSink(previous);
  EXPECT_EQ(trace, std::vector<std::string>{"ERROR: Can Not Find The Bitmap Resource\n"});
  ASSERT_EQ(dc.blits.size(), 1u);
  EXPECT_EQ(dc.blits[0].source, (Size{12, 14}));

  const Bitmap none;
  EXPECT_FALSE(Picture::DrawBitmapHandle(&dc, nullptr, {0, 0, 1, 1}));
  EXPECT_FALSE(Picture::DrawBitmapHandle(&dc, &none, {0, 0, 1, 1}));
  EXPECT_FALSE(Picture::DrawBitmapHandle(nullptr, &Picture::LoadBitmapResource(163), {0, 0, 1, 1}));
  EXPECT_EQ(dc.blits.size(), 1u);
}

}  // namespace
