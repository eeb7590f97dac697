// The result list's drawing, through a recording drawing context (fixed 7 × 16 font, 2 of
// leading) and, for the blend and the outline, into an image.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RecordingDrawContext.h"
#include "Ui/resultlist/VdraListGeometry.h"
#include "Ui/resultlist/VdraListLayout.h"
#include "Ui/resultlist/VdraListPainter.h"
#include "Ui/resultlist/VdraListSelection.h"
#include "Ui/document/VdraQuery.h"
#include "platform/core/Trace.h"
#include "platform/ui/PainterContext.h"

namespace {

using namespace platform::ui;
using testing_support::RecordingDrawContext;

VdraResultRow sampleRow() {
  VdraResultRow row;
  row.itemName = "Lamp";
  row.price = "12.50";
  row.user = "ann";
  row.pageAddress = "https://shop.example/a/b";
  row.date = "2024-01-02 10:11:12";
  return row;
}

// A query, the list's measures and layouts for it, and a scene to paint.
struct Scene {
  explicit Scene(unsigned char mode, int rows = 1) {
    query.state = 0;
    query.totalRows = rows;
    query.rowCount = rows;
    for (int i = 0; i < rows; ++i) query.resultRows.push_back(std::make_unique<VdraResultRow>(sampleRow()));
    geometry.setFontMetrics(RecordingDrawContext::kLineHeight + 2, RecordingDrawContext::kCharWidth);
    geometry.setScrollBarWidth(15);
    geometry.setMode(mode, true);
    geometry.setClientSize({700, 419});
    relayout();
  }
  void relayout() {
    RecordingDrawContext measuring;
    const VdraListMeasurer measurer(measuring);
    const VdraListLayoutBuilder builder(measurer, geometry);
    layouts.clear();
    for (int i = 0; i < query.rowCount; ++i) layouts.push_back(builder.row(i, *query.resultRows[i]));
  }
  VdraListScene scene() {
    VdraListScene s;
    s.query = &query;
    s.geometry = &geometry;
    s.layouts = &layouts;
    s.selection = &selection;
    return s;
  }
  VdraQuery query;
  VdraListGeometry geometry;
  std::vector<VdraRowLayout> layouts;
  VdraListSelection selection;
};

std::vector<std::string> textsOf(const RecordingDrawContext& dc) {
  std::vector<std::string> texts;
  for (const auto& t : dc.texts) texts.push_back(t.text);
  return texts;
}

bool drew(const RecordingDrawContext& dc, const std::string& text) {
  const auto texts = textsOf(dc);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ResultListDrawing, StatusTextsStandInForRows) {
  const struct {
    int state;
    int totalRows;
    const char* text;
  } cases[] = {
      {1, 10, "Fetching results..."},
      {2, 10, "Sorting Results..."},
      {5, 10, "Refining Results..."},
      {0, -1, "Unable to connect to vindara, please check your network connection and try again"},
      {0, 0, "No results found"},
  };
  for (const auto& c : cases) {
    Scene s(VdraListGeometry::kRows);
    s.query.state = c.state;
    s.query.totalRows = c.totalRows;
    RecordingDrawContext dc;
    VdraListPainter painter;
    const Rect update{0, 0, 700, 400};
    painter.paint(dc, update, s.scene());
    ASSERT_EQ(dc.texts.size(), 1u) << c.text;
    EXPECT_EQ(dc.texts[0].text, c.text);
    EXPECT_EQ(dc.texts[0].rect, update);
    EXPECT_TRUE(dc.texts[0].flags & text::kCenter);
    EXPECT_TRUE(dc.texts[0].flags & text::kVCenter);
    EXPECT_TRUE(dc.texts[0].flags & text::kEndEllipsis);
  }
  // A query fetching more rows (state 4) shows its rows.
  Scene more(VdraListGeometry::kRows);
  more.query.state = 4;
  RecordingDrawContext dc;
  VdraListPainter().paint(dc, {0, 0, 700, 400}, more.scene());
  EXPECT_TRUE(drew(dc, "Lamp"));
}

TEST(ResultListDrawing, RowsModeCells) {
  Scene s(VdraListGeometry::kRows, 2);
  s.query.resultRows[1]->tags = {"red"};
  s.relayout();
  RecordingDrawContext dc;
  VdraListPainter().paint(dc, {0, 0, 700, 400}, s.scene());
  EXPECT_TRUE(drew(dc, "shop.example"));
  EXPECT_TRUE(drew(dc, "2024-01-02"));
  EXPECT_FALSE(drew(dc, "2024-01-02 10:11:12"));
  const auto texts = textsOf(dc);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "ADD"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "..."), 1);  // only the row with tags
  // The "..." box: a character width after "ADD", as wide as " ...". Drawn below the 19 pixel
  // header, in content coordinates moved by the header's height.
  const auto more =
      std::find_if(dc.texts.begin(), dc.texts.end(), [](const auto& t) { return t.text == "..."; });
  const Rect box = s.layouts[1].tagsMore;
  EXPECT_EQ(more->rect, box.offset(0, 19));
  EXPECT_EQ(box.left, s.layouts[1].add.right + 7);
  EXPECT_EQ(box.width(), 4 * 7);
  // A separator along the bottom edge of each row, across the update area.
  std::vector<int> separators;
  for (const auto& line : dc.lines) {
    if (line.pen.color == VdraListPainter::kSeparator) {
      EXPECT_EQ(line.from.x, 0);
      EXPECT_EQ(line.to.x, 700);
      separators.push_back(line.from.y - 19);
    }
  }
  EXPECT_EQ(separators, (std::vector<int>{s.geometry.rowHeight() - 1, 2 * s.geometry.rowHeight() - 1}));
}

TEST(ResultListDrawing, OnlyRowsReachingTheUpdateAreaAreDrawn) {
  Scene s(VdraListGeometry::kRows, 100);
  RecordingDrawContext dc;
  VdraListPainter painter;
  const int rowHeight = s.geometry.rowHeight();
  // Client rows 19 + 3 rows down, one row high.
  painter.paint(dc, {0, 19 + rowHeight * 3, 700, 19 + rowHeight * 4}, s.scene());
  const auto texts = textsOf(dc);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Lamp"), 1);
}

TEST(ResultListDrawing, PopupContent) {
  Scene s(VdraListGeometry::kRows);
  VdraResultRow& row = *s.query.resultRows[0];
  std::string description;
  for (int i = 0; i < 60; ++i) description += "word ";
  row.description = description;
  RecordingDrawContext measuring;
  const VdraListMeasurer measurer(measuring);
  const VdraPopupLayout layout = VdraListLayoutBuilder(measurer, s.geometry).popup(row);
  RecordingDrawContext dc;
  VdraListPainter painter;
  painter.setFonts(FontSpec{}, FontSpec{"DejaVu Sans", 8, weight::kBold});
  painter.paintPopup(dc, layout, row, true);
  EXPECT_TRUE(drew(dc, "Date saved: 2024-01-02 10:11:12"));
  EXPECT_TRUE(drew(dc, "more ..."));
  EXPECT_TRUE(drew(dc, "shop.example"));
  EXPECT_TRUE(drew(dc, "No image"));  // rows mode shows the picture box
  int descriptionLines = 0;
  for (const auto& t : dc.texts) {
    if (t.text.rfind("word", 0) == 0) ++descriptionLines;
  }
  EXPECT_EQ(descriptionLines, 5);

  row.description = "short";
  const VdraPopupLayout shortLayout = VdraListLayoutBuilder(measurer, s.geometry).popup(row);
  RecordingDrawContext plain;
  painter.paintPopup(plain, shortLayout, row, true);
  EXPECT_FALSE(drew(plain, "more ..."));
}

TEST(ResultListDrawing, UndecodablePictureShowsNoImageLogsOnceAndFreesItsBytes) {
  Scene s(VdraListGeometry::kTiles);
  VdraResultRow& row = *s.query.resultRows[0];
  row.imageBytes = "certainly not a picture";
  row.imageSize = row.imageBytes.size();
  std::vector<std::string> traces;
  const auto previous = platform::setTraceSink([&](std::string_view line) { traces.emplace_back(line); });
  for (int i = 0; i < 2; ++i) {
    RecordingDrawContext dc;
    VdraListPainter().paint(dc, {0, 0, 700, 400}, s.scene());
    EXPECT_TRUE(drew(dc, "No image"));
    EXPECT_TRUE(drew(dc, "Show All Details"));
    EXPECT_TRUE(drew(dc, "User: ann"));
  }
  platform::setTraceSink(previous);
  const auto failures = std::count_if(traces.begin(), traces.end(), [](const std::string& line) {
    return line.rfind("CImage::Load error return=", 0) == 0;
  });
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(row.imageBytes.empty());
  EXPECT_EQ(row.imageSize, 0u);
  EXPECT_FALSE(row.imageHandle);
}

TEST(ResultListDrawing, DecodedPictureIsKeptAndDrawn) {
  Scene s(VdraListGeometry::kTiles);
  VdraResultRow& row = *s.query.resultRows[0];
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "PNG"));
  row.imageBytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
  RecordingDrawContext dc;
  VdraListPainter().paint(dc, {0, 0, 700, 400}, s.scene());
  ASSERT_TRUE(row.imageHandle);
  EXPECT_TRUE(row.imageBytes.empty());
  ASSERT_EQ(dc.blits.size(), 1u);
  EXPECT_EQ(dc.blits[0].source, (Size{40, 20}));
}

Color pixelAt(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return Color::rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue()));
}

TEST(ResultListDrawing, SelectionBlendAndPopupOutlineInPixels) {
  Scene s(VdraListGeometry::kRows, 6);
  s.selection.selectOnly(2);
  QImage canvas(250, 250, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  const Bitmap popup(canvas);
  VdraListScene scene = s.scene();
  scene.hoverRow = 4;
  const int rowHeight = s.geometry.rowHeight();
  scene.hoverRect = {190, rowHeight * 4 + 2, 593, rowHeight * 4 + 242};
  scene.popupCanvas = &popup;

  QImage image(700, 419, QImage::Format_ARGB32_Premultiplied);
  {
    PainterContext dc(image);
    VdraListPainter().paint(dc, {0, 0, 700, 419}, scene);
  }
  // White under RGB(153,153,102) at 102 of 255: about (214, 214, 194), away from the texts.
  const Color blended = pixelAt(image, 680, 19 + rowHeight * 2 + 2);
  EXPECT_NEAR(blended.r, 214, 2);
  EXPECT_NEAR(blended.g, 214, 2);
  EXPECT_NEAR(blended.b, 194, 2);
  EXPECT_EQ(pixelAt(image, 680, 19 + rowHeight + 2), colors::kWhite);  // an unselected row

  // The outline runs down the left edge beside the hovered row and round the popup.
  EXPECT_EQ(pixelAt(image, 1, 19 + rowHeight * 4 + 5), VdraListPainter::kHover);
  EXPECT_EQ(pixelAt(image, 189, 19 + rowHeight * 4 + 100), VdraListPainter::kHover);
  EXPECT_EQ(pixelAt(image, 300, 19 + rowHeight * 4 + 242 + 1), VdraListPainter::kHover);
  EXPECT_EQ(pixelAt(image, 300, 19 + rowHeight * 4 + 2 - 1), VdraListPainter::kHover);
}

}  // namespace
