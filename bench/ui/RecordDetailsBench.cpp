// The Record Details dialog with a heavy row (200 tags, 5 KB of description): laying it out and
// painting its first page, and one scroll step (repainting the page one line step further down),
// beside the same texts measured and drawn with bare QPainter calls.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Ui/dialogs/CRecordDetailsDlg.h"
#include "Ui/controls/OffsetDrawContext.h"
#include "Ui/controls/UiColors.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraWebAddress.h"
#include "platform/ui/PainterContext.h"

namespace {

using namespace platform::ui;

VdraResultRow heavyRow() {
  VdraResultRow row;
  row.itemName = "A pair of red leather shoes with a long name that wraps";
  while (row.description.size() < 5000) row.description += "Soft leather upper, rubber sole, made to last. ";
  row.price = "$59.99";
  row.pageAddress = "https://shop.example/shoes/red/leather.html";
  row.user = "alice";
  row.date = "2024-01-02";
  row.review = "Fits well and looks good.";
  row.attributes = {{"tax", "5%"}, {"shipping", "free"}, {"other", "Ships in a box"}};
  for (int i = 0; i < 200; ++i) row.tags.push_back("tag" + std::to_string(i * 37 % 1000));
  return row;
}

// The dialog's page drawn at `scrollPos`, as its paint handler does.
void paintPage(CRecordDetailsDlg& dialog, QImage& page, int scrollPos) {
  page.fill(Qt::white);
  PainterContext dc(page, dialog.font());
  OffsetDrawContext content(dc, {0, scrollPos});
  dialog.paintRange(content, scrollPos, scrollPos + page.height());
}

struct Fixture {
  VdraResultRow row = heavyRow();
  CRecordDetailsDlg dialog{&row, nullptr};
  QImage page;
  Fixture() {
    dialog.prepare();
    page = QImage(dialog.clientRect().width(), dialog.clientRect().height(),
                  QImage::Format_ARGB32_Premultiplied);
  }
};

void BM_RecordDetailsLayoutAndPaint(benchmark::State& state) {
  Fixture d;
  for (auto _ : state) {
    d.dialog.prepare();  // lays the row out again
    paintPage(d.dialog, d.page, 0);
    benchmark::DoNotOptimize(d.page.constBits());
  }
}
BENCHMARK(BM_RecordDetailsLayoutAndPaint)->Unit(benchmark::kMicrosecond);

void BM_RecordDetailsScrollStep(benchmark::State& state) {
  Fixture d;
  auto& bar = const_cast<ScrollBar&>(d.dialog.scrollBar());
  for (auto _ : state) {
    if (d.dialog.scrollPos() + d.dialog.pageHeight() >= d.dialog.contentHeight()) {
      d.dialog.dispatchVScroll(scroll::kThumbTrack, 0, &bar);
    }
    d.dialog.dispatchVScroll(scroll::kLineDown, 0, &bar);
    paintPage(d.dialog, d.page, d.dialog.scrollPos());
    benchmark::DoNotOptimize(d.page.constBits());
  }
}
BENCHMARK(BM_RecordDetailsScrollStep)->Unit(benchmark::kMicrosecond);

// The same texts by hand: measured with QFontMetrics, placed with the same rules, drawn with
// QPainter, only what falls on the page.
struct BareBlock {
  QRect rect;
  QString text;
  int flags;
  bool link;
};

std::vector<BareBlock> bareLayout(const VdraResultRow& row, const QFontMetrics& fm, int width) {
  std::vector<BareBlock> blocks;
  const int line = fm.height() + fm.leading();
  const int cw = fm.averageCharWidth();
  const int left = cw / 2;
  const int right = width - cw / 2;
  const int top = line / 2;
  const auto wrapped = [&](const std::string& text, int l, int r, int t) {
    const QString q = QString::fromStdString(text);
    const QRect box = fm.boundingRect(QRect(l, t, r - l, 100000), Qt::TextWordWrap, q);
    blocks.push_back({QRect(l, t, r - l, box.height()), q, Qt::TextWordWrap, false});
    return t + box.height();
  };
  const auto single = [&](const std::string& text, int l, int t, bool link) {
    const QString q = QString::fromStdString(text);
    blocks.push_back({QRect(l, t, fm.horizontalAdvance(q), line), q, Qt::TextSingleLine, link});
    return blocks.back().rect;
  };
  blocks.push_back({QRect(left, top, 128, 96), {}, 0, false});
  const int column = left + 128 + 2 * cw;
  const int nameBottom = wrapped(row.itemName, column, right, top);
  int y = std::max(top + 96, wrapped(row.description, column, right, nameBottom + line)) + line;
  for (const std::string& text :
       std::vector<std::string>{"Price: " + row.price, "Tax: 5%", "Shipping: free", "Saved by: " + row.user,
                                "Date saved: " + row.date}) {
    y = single(text, left, y, false).bottom() + 1;
  }
  const QRect website = single("Website: ", left, y, false);
  single("shop.example", website.right() + 1, y, true);
  const QRect tags = single("Tags: ", left, website.bottom() + 1 + line, false);
  const QRect add = single("ADD", tags.right() + 1, tags.top(), true);
  int x = add.right() + 1 + 2 * cw;
  int lineTop = tags.top();
  for (const std::string& tag : row.tags) {
    const int w = fm.horizontalAdvance(QString::fromStdString(tag));
    if (x != left && x + w > right) {
      lineTop += line;
      x = left;
    }
    single(tag, x, lineTop, false);
    x += w + 2 * cw;
  }
  wrapped("Reviews:\n" + row.review, left, right, lineTop + 2 * line);
  return blocks;
}

void barePaint(QImage& page, const std::vector<BareBlock>& blocks, const QFont& font, int scrollPos) {
  page.fill(Qt::white);
  QPainter p(&page);
  p.setFont(font);
  p.translate(0, -scrollPos);
  const QFontMetrics fm = p.fontMetrics();
  for (const BareBlock& b : blocks) {
    if (b.rect.bottom() < scrollPos || b.rect.top() >= scrollPos + page.height()) continue;
    if (b.text.isEmpty()) {
      p.setPen(QColor(0x00, 0x33, 0x99));
      p.drawRect(b.rect.adjusted(0, 0, -1, -1));
      p.drawText(b.rect, Qt::AlignCenter, "No image");
      continue;
    }
    p.setPen(b.link ? QColor(0x00, 0x33, 0x66) : QColor(0x00, 0x33, 0x99));
    p.drawText(b.rect, b.flags, b.text);
    if (b.link)
      p.drawLine(b.rect.left(), b.rect.top() + fm.height(), b.rect.right(), b.rect.top() + fm.height());
  }
}

void BM_BareQPainterLayoutAndPaint(benchmark::State& state) {
  Fixture d;  // for the same font and page size
  const VdraResultRow row = heavyRow();
  QFont font("Verdana");
  font.setPointSize(8);
  const QFontMetrics fm(font);
  const int width = d.dialog.contentClientRect().width();
  for (auto _ : state) {
    const auto blocks = bareLayout(row, fm, width);
    barePaint(d.page, blocks, font, 0);
    benchmark::DoNotOptimize(d.page.constBits());
  }
}
BENCHMARK(BM_BareQPainterLayoutAndPaint)->Unit(benchmark::kMicrosecond);

void BM_BareQPainterScrollStep(benchmark::State& state) {
  Fixture d;
  const VdraResultRow row = heavyRow();
  QFont font("Verdana");
  font.setPointSize(8);
  const QFontMetrics fm(font);
  const auto blocks = bareLayout(row, fm, d.dialog.contentClientRect().width());
  const int step = 2 * (fm.height() + fm.leading());
  const int end = blocks.back().rect.bottom();
  int scrollPos = 0;
  for (auto _ : state) {
    scrollPos = scrollPos + step + d.page.height() > end ? 0 : scrollPos + step;
    barePaint(d.page, blocks, font, scrollPos);
    benchmark::DoNotOptimize(d.page.constBits());
  }
}
BENCHMARK(BM_BareQPainterScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
