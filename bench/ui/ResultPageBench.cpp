// The cost of the window layer's drawing: one page of 50 result rows (thumbnail, link title,
// two wrapped description lines, a row of tags) drawn into an offscreen image through
// PainterContext and the drawing helpers, beside the same page drawn with bare QPainter calls.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Ui/controls/VdraDrawTool.h"
#include "platform/ui/PainterContext.h"

namespace {

using namespace platform::ui;

constexpr int kRows = 50;
constexpr int kRowHeight = 60;

struct Row {
  std::string title;
  std::string description;
  std::vector<std::string> tags;
};

std::vector<Row> makeRows() {
  std::vector<Row> rows;
  for (int i = 0; i < kRows; ++i) {
    rows.push_back({"Product number " + std::to_string(i) + " with a fairly long name",
                    "A description of the offer that runs over more than two lines of the row, so the "
                    "second line is cut and ends in an ellipsis as the list shows it; row " +
                        std::to_string(i),
                    {"phone", "black", "64GB", "unlocked", "refurbished", "deal"}});
  }
  return rows;
}

const QImage& thumbnail() {
  static const QImage image = [] {
    QImage i(120, 90, QImage::Format_ARGB32_Premultiplied);
    i.fill(QColor(120, 160, 200));
    return i;
  }();
  return image;
}

void BM_PageThroughLayer(benchmark::State& state) {
  const auto rows = makeRows();
  const Bitmap picture(thumbnail());
  QImage page(800, kRows * kRowHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    page.fill(Qt::white);
    PainterContext dc(page);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    for (int i = 0; i < kRows; ++i) {
      const int top = i * kRowHeight;
      dc.setTextColor(Color::rgb(0x33, 0x33, 0x33));
      VdraDrawTool::DrawImage(dc, &picture, {4, top + 4, 68, top + 52});
      VdraDrawTool::DrawLink(dc, rows[i].title, {80, top + 2, 500, top + 18},
                             text::kSingleLine | text::kNoPrefix | text::kEndEllipsis);
      VdraDrawTool::DrawWrappedText(dc, rows[i].description, {80, top + 18, 500, top + 46}, text::kNoPrefix,
                                    2);
      VdraDrawTool::DrawItemRow(dc, rows[i].tags, {510, top + 2, 790, top + 18},
                                text::kNoPrefix | text::kSingleLine, true);
    }
    benchmark::DoNotOptimize(page.constBits());
  }
}
BENCHMARK(BM_PageThroughLayer)->Unit(benchmark::kMicrosecond);

// The same page by hand: the same layout decisions, each as direct QPainter calls.
void BM_PageWithBareQPainter(benchmark::State& state) {
  const auto rows = makeRows();
  const QImage& picture = thumbnail();
  QImage page(800, kRows * kRowHeight, QImage::Format_ARGB32_Premultiplied);
  QFont font("DejaVu Sans");
  font.setPointSize(8);
  for (auto _ : state) {
    page.fill(Qt::white);
    QPainter p(&page);
    p.setFont(font);
    const QFontMetrics fm = p.fontMetrics();
    for (int i = 0; i < kRows; ++i) {
      const int top = i * kRowHeight;
      const QString title = QString::fromStdString(rows[i].title);
      const QString description = QString::fromStdString(rows[i].description);
      // thumbnail, scaled and framed
      p.drawImage(QRect(4, top + 4 + 1, 64, 48 - 2), picture);
      p.setPen(QColor(0x33, 0x33, 0x33));
      p.drawRect(4, top + 4, 63, 47);
      // link
      p.setPen(QColor(0x00, 0x33, 0x66));
      const QString shown = fm.elidedText(title, Qt::ElideRight, 420);
      p.drawText(QRect(80, top + 2, 420, 16), Qt::TextSingleLine, shown);
      p.drawLine(80, top + 2 + fm.height(), 80 + std::min(fm.horizontalAdvance(title), 420) - 1,
                 top + 2 + fm.height());
      // two wrapped lines, the second cut with "..."
      p.setPen(QColor(0x33, 0x33, 0x33));
      const QStringList words = description.split(' ');
      QString line;
      int y = top + 18;
      int lineNo = 0;
      int w = 0;
      for (w = 0; w < words.size() && lineNo < 1; ++w) {
        const QString candidate = line.isEmpty() ? words[w] : line + ' ' + words[w];
        if (fm.horizontalAdvance(candidate) > 420) {
          p.drawText(QRect(80, y, 420, fm.height()), Qt::TextSingleLine, line);
          y += fm.height();
          ++lineNo;
          line = words[w];
        } else {
          line = candidate;
        }
      }
      const QString rest = QStringList(words.mid(w - 1)).join(' ');
      p.drawText(QRect(80, y, 420, fm.height()), Qt::TextSingleLine,
                 fm.elidedText(rest, Qt::ElideRight, 420));
      // tags
      int left = 510;
      const int right = 790 - fm.horizontalAdvance("...") - 2 * fm.averageCharWidth();
      bool all = true;
      for (const auto& tag : rows[i].tags) {
        const QString t = QString::fromStdString(tag);
        const int width = fm.horizontalAdvance(t);
        if (width > right - left) {
          all = false;
          break;
        }
        p.drawText(QRect(left, top + 2, right - left, 16), Qt::TextSingleLine, t);
        left += width + fm.averageCharWidth() * 3 / 2;
      }
      if (!all) p.drawText(QRect(left, top + 2, 790 - left, 16), Qt::TextSingleLine, "...");
    }
    p.end();
    benchmark::DoNotOptimize(page.constBits());
  }
}
BENCHMARK(BM_PageWithBareQPainter)->Unit(benchmark::kMicrosecond);

}  // namespace
