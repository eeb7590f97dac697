// The result list's painting: a full page of rows and a full page of tiles with thumbnails
// painted into the off-screen surface by the list's painter, scrolling line by line through
// 10,000 loaded rows (only the uncovered strip is painted, as after a scroll), and beside them
// the same pages drawn with bare QPainter calls.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Ui/resultlist/VdraListGeometry.h"
#include "Ui/resultlist/VdraListLayout.h"
#include "Ui/resultlist/VdraListPainter.h"
#include "Ui/resultlist/VdraListSelection.h"
#include "Ui/document/VdraQuery.h"
#include "platform/ui/PainterContext.h"

namespace {

using namespace platform::ui;

constexpr Size kClient{800, 600};

QImage thumbnail() {
  QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(120, 160, 200));
  return image;
}

// A list of `rows` loaded rows in `mode`, laid out as the list does.
struct ListFixture {
  ListFixture(unsigned char mode, int rows) {
    query.state = 0;
    query.totalRows = rows;
    query.rowCount = rows;
    const auto picture = std::make_shared<Bitmap>(thumbnail());
    for (int i = 0; i < rows; ++i) {
      auto row = std::make_unique<VdraResultRow>();
      row->itemName = "Product number " + std::to_string(i) + " with a fairly long name";
      row->price = "1,299.00";
      row->user = "someone";
      row->pageAddress = "https://shop.example/item/" + std::to_string(i);
      row->date = "2024-01-02 10:11:12";
      row->tags = {"phone", "black", "deal"};
      row->imageHandle = picture;
      query.resultRows.push_back(std::move(row));
    }
    const TextMetrics metrics = measureFont(FontSpec{});
    geometry.setFontMetrics(metrics.height + metrics.externalLeading, metrics.averageCharWidth);
    geometry.setScrollBarWidth(15);
    geometry.setMode(mode, true);
    geometry.setClientSize(kClient);
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    PainterContext dc(scratch);
    const VdraListMeasurer measurer(dc);
    const VdraListLayoutBuilder builder(measurer, geometry);
    for (int i = 0; i < rows; ++i) layouts.push_back(builder.row(i, *query.resultRows[i]));
    selection.selectOnly(1);
    FontSpec bold;
    bold.weight = weight::kBold;
    painter.setFonts(FontSpec{}, bold);
  }
  VdraListScene scene(int scrollPos) {
    VdraListScene s;
    s.query = &query;
    s.geometry = &geometry;
    s.layouts = &layouts;
    s.selection = &selection;
    s.scrollPos = scrollPos;
    return s;
  }
  VdraQuery query;
  VdraListGeometry geometry;
  std::vector<VdraRowLayout> layouts;
  VdraListSelection selection;
  VdraListPainter painter;
};

void paintPage(benchmark::State& state, unsigned char mode) {
  ListFixture list(mode, 200);
  QImage surface(kClient.cx, kClient.cy, QImage::Format_ARGB32_Premultiplied);
  const Rect update{0, 0, kClient.cx, kClient.cy};
  for (auto _ : state) {
    PainterContext dc(surface);
    list.painter.paint(dc, update, list.scene(0));
    benchmark::DoNotOptimize(surface.constBits());
  }
}

void BM_RowsPage(benchmark::State& state) { paintPage(state, VdraListGeometry::kRows); }
BENCHMARK(BM_RowsPage)->Unit(benchmark::kMicrosecond);

void BM_TilesPage(benchmark::State& state) { paintPage(state, VdraListGeometry::kTiles); }
BENCHMARK(BM_TilesPage)->Unit(benchmark::kMicrosecond);

void BM_ScrollLineByLine(benchmark::State& state) {
  ListFixture list(VdraListGeometry::kRows, 10000);
  QImage surface(kClient.cx, kClient.cy, QImage::Format_ARGB32_Premultiplied);
  const int line = list.geometry.lineHeight();
  const int end = list.geometry.heightOf(10000) - list.geometry.visibleHeight();
  int scrollPos = 0;
  for (auto _ : state) {
    scrollPos = scrollPos + line > end ? 0 : scrollPos + line;
    // After a scroll by one line only the strip it uncovered is painted.
    const Rect strip{0, kClient.cy - line, kClient.cx, kClient.cy};
    PainterContext dc(surface);
    dc.clipTo(strip);
    list.painter.paint(dc, strip, list.scene(scrollPos));
    benchmark::DoNotOptimize(surface.constBits());
  }
}
BENCHMARK(BM_ScrollLineByLine)->Unit(benchmark::kMicrosecond);

// The same pages by hand: the same boxes from the same layouts, drawn with direct QPainter calls.
void bareText(QPainter& p, const QFontMetrics& fm, const Rect& box, const std::string& text) {
  const QString shown = fm.elidedText(QString::fromStdString(text), Qt::ElideRight, box.width());
  p.drawText(QRect(box.left, box.top, box.width(), box.height()), Qt::TextSingleLine, shown);
}

void bareLink(QPainter& p, const QFontMetrics& fm, const Rect& box, const std::string& text) {
  p.setPen(QColor(0x00, 0x33, 0x66));
  bareText(p, fm, box, text);
  p.drawLine(box.left, box.top + fm.height(),
             box.left + std::min(box.width(), fm.horizontalAdvance(text.c_str())) - 1, box.top + fm.height());
  p.setPen(QColor(0x33, 0x33, 0x33));
}

void barePage(benchmark::State& state, unsigned char mode) {
  ListFixture list(mode, 200);
  QImage surface(kClient.cx, kClient.cy, QImage::Format_ARGB32_Premultiplied);
  const QImage picture = thumbnail();
  QFont font("DejaVu Sans");
  font.setPointSize(8);
  const bool rows = mode == VdraListGeometry::kRows;
  const int shift = rows ? -VdraListGeometry::kHeaderHeight : 0;
  for (auto _ : state) {
    surface.fill(Qt::white);
    QPainter p(&surface);
    p.setFont(font);
    p.translate(0, -shift);
    const QFontMetrics fm = p.fontMetrics();
    p.setPen(QColor(0x33, 0x33, 0x33));
    for (const VdraRowLayout& layout : list.layouts) {
      if (layout.tile.top + shift >= kClient.cy) break;
      const VdraResultRow& row = *list.query.resultRows[layout.row];
      if (rows) {
        bareText(p, fm, layout.name, row.itemName);
        bareText(p, fm, layout.price, row.price);
        bareText(p, fm, layout.user, row.user);
        bareLink(p, fm, layout.website, layout.host);
        bareText(p, fm, layout.date, layout.shortDate);
        bareLink(p, fm, layout.add, "ADD");
        bareText(p, fm, layout.tagsMore, "...");
        p.setPen(QColor(208, 196, 188));
        p.drawLine(0, layout.tile.bottom - 1, kClient.cx, layout.tile.bottom - 1);
        p.setPen(QColor(0x33, 0x33, 0x33));
      } else {
        const Rect& box = layout.picture;
        p.drawImage(QRect(box.left, box.top + 10, box.width(), 76), picture);
        p.drawRect(box.left, box.top, box.width() - 1, box.height() - 1);
        bareText(p, fm, layout.name, row.itemName);
        bareText(p, fm, layout.price, row.price);
        bareLink(p, fm, layout.website, layout.host);
        bareText(p, fm, layout.user, "User: " + row.user);
        bareLink(p, fm, layout.add, "ADD");
        int left = layout.tags.left;
        for (const auto& tag : row.tags) {
          const int width = fm.horizontalAdvance(QString::fromStdString(tag));
          if (width > layout.tags.right - left) break;
          p.drawText(QRect(left, layout.tags.top, width, layout.tags.height()), Qt::TextSingleLine,
                     QString::fromStdString(tag));
          left += width + fm.averageCharWidth() * 3 / 2;
        }
        bareLink(p, fm, layout.details, "Show All Details");
      }
    }
    p.setOpacity(102 / 255.0);
    p.fillRect(list.layouts[1].tile.left, list.layouts[1].tile.top, list.layouts[1].tile.width(),
               list.layouts[1].tile.height(), QColor(153, 153, 102));
    p.end();
    benchmark::DoNotOptimize(surface.constBits());
  }
}

void BM_RowsPageWithBareQPainter(benchmark::State& state) { barePage(state, VdraListGeometry::kRows); }
BENCHMARK(BM_RowsPageWithBareQPainter)->Unit(benchmark::kMicrosecond);

void BM_TilesPageWithBareQPainter(benchmark::State& state) { barePage(state, VdraListGeometry::kTiles); }
BENCHMARK(BM_TilesPageWithBareQPainter)->Unit(benchmark::kMicrosecond);

}  // namespace
