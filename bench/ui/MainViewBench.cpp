// The main view at 1280 by 800 with 20 result tabs, 10 leader-board rows and a refine panel of
// 200 words: one layout (OnSize) and one paint of the whole view, beside the same primitives
// drawn with bare QPainter calls; and the refine panel's layout after a data change, which must
// stay well under a frame's time.
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Ui/frame/CVindaraApp.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/mainview/CVindarauiView.h"
#include "Ui/mainview/VdraRefinePanel.h"
#include "platform/ui/Application.h"
#include "platform/ui/PainterContext.h"

namespace {

using platform::ui::Rect;
using platform::ui::Size;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

std::vector<std::pair<std::string, int>> manyWords() {
  std::vector<std::pair<std::string, int>> words;
  for (int i = 0; i < 200; ++i) words.emplace_back("word" + std::to_string(i), 200 - i);
  return words;
}

// A shown view with its tabs, leader board and refine data.
struct Fixture {
  CVindaraApp app{[] {}};
  CVindarauiDoc doc;
  CVindarauiView view{app};
  QImage page{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

  Fixture() {
    view.setDocument(&doc);
    view.create(nullptr, CVindarauiDoc::kMainViewId, {0, 0, kWidth, kHeight});
    view.show();
    platform::ui::Application::processEvents();
    view.OnActivateView();
    for (int i = 0; i < 20; ++i) view.OnSearchVdra("search number " + std::to_string(i), 0);
    std::map<std::string, std::string> board;
    for (int i = 0; i < 10; ++i) board["user" + std::to_string(i)] = std::to_string(100 * i);
    doc.SetLeaderBoardStatistics(board);
    VdraQuery& query = *view.tabs().currentQuery();
    query.refine = std::make_unique<VdraRefineData>();
    query.refine->words = manyWords();
    query.totalRows = 0;
    view.OnSearchResults(&query, 1);
  }
};

void BM_ViewLayoutAndPaint(benchmark::State& state) {
  Fixture f;
  int step = 0;
  for (auto _ : state) {
    f.view.resize({kWidth - (step++ & 1), kHeight});  // a new size each time: OnSize runs
    platform::ui::Application::processEvents();
    // The view's own drawing, as the bare version below does it: without the child controls.
    f.view.widget()->render(&f.page, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    benchmark::DoNotOptimize(f.page.constBits());
  }
}
BENCHMARK(BM_ViewLayoutAndPaint)->Unit(benchmark::kMicrosecond);

void BM_ViewPaintOnly(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.view.widget()->render(&f.page, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    benchmark::DoNotOptimize(f.page.constBits());
  }
}
BENCHMARK(BM_ViewPaintOnly)->Unit(benchmark::kMicrosecond);

// The view's own drawing by hand: the frame lines, the framed areas, the refine panel's texts and
// underlines, the panel headings and the leader-board lines.
void BM_BareQPainterView(benchmark::State& state) {
  QImage page(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  QFont normal("Verdana");
  normal.setPointSize(8);
  QFont bold = normal;
  bold.setBold(true);
  const QFontMetrics fm(normal);
  const auto words = manyWords();
  for (auto _ : state) {
    page.fill(Qt::white);
    QPainter p(&page);
    p.setPen(QColor(0, 204, 0));
    p.drawLine(8, 36, kWidth - 8, 36);
    p.drawLine(8, 36, 8, kHeight - 23);
    p.drawLine(8, kHeight - 23, kWidth - 8, kHeight - 23);
    p.drawLine(kWidth - 8, kHeight - 23, kWidth - 8, 36);
    p.drawLine(8, kHeight - 46, kWidth - 8, kHeight - 46);
    p.setPen(QColor(208, 196, 188));
    p.drawRect(20, 98, kWidth - 188, 68);
    p.drawRect(20, 190, kWidth - 188, kHeight - 244);
    p.drawRect(kWidth - 158, 63, 140, 365);
    p.drawRect(kWidth - 158, 439, 140, kHeight - 493);
    p.setFont(bold);
    p.setPen(QColor(51, 51, 51));
    p.drawText(22, 112, "Refine Search");
    p.drawText(kWidth - 144, 68, "Advertisement");
    p.drawText(kWidth - 144, 444, "Leader Board");
    p.setFont(normal);
    p.setPen(QColor(0, 51, 102));
    int x = 50;
    for (const auto& [word, count] : words) {
      const QString text = QString::fromStdString(word + "(" + std::to_string(count) + ")");
      const int width = fm.horizontalAdvance(text);
      if (x + width > kWidth - 350) break;
      p.drawText(x, 128, text);
      p.drawLine(x, 130, x + width, 130);
      x += width + 3 * fm.averageCharWidth();
    }
    for (const char* range : VdraRefinePanel::kTimeRanges) p.drawText(x, 160, range);
    p.setPen(QColor(0, 51, 153));
    for (int i = 0; i < 10; ++i) {
      p.drawText(QRect(kWidth - 150, 455 + 15 * i, 124, 14), Qt::TextSingleLine,
                 fm.elidedText(QString("user%1 (%2)").arg(i).arg(100 * i), Qt::ElideRight, 124));
    }
    benchmark::DoNotOptimize(page.constBits());
  }
}
BENCHMARK(BM_BareQPainterView)->Unit(benchmark::kMicrosecond);

// Measures with the view's normal font, without a painter.
class FontMeasurer final : public VdraTextMeasurer {
 public:
  explicit FontMeasurer(platform::ui::FontSpec font) : font_(std::move(font)) {}
  Size lineExtent(std::string_view text) const override { return platform::ui::measureText(font_, text); }
  int wrappedHeight(std::string_view text, int) const override { return lineExtent(text).cy; }

 private:
  platform::ui::FontSpec font_;
};

void BM_RefinePanelLayout(benchmark::State& state) {
  VdraRefineData data;
  data.words = manyWords();
  VdraRefinePanel panel;
  panel.setData(&data);
  const FontMeasurer normal(platform::ui::FontSpec{"Verdana", 8});
  platform::ui::FontSpec boldFont{"Verdana", 8};
  boldFont.weight = platform::ui::weight::kBold;
  const FontMeasurer bold(boldFont);
  for (auto _ : state) {
    panel.invalidateLayout();
    panel.layout(Rect{20, 98, kWidth - 168, 166}, normal, bold, 6);
    benchmark::DoNotOptimize(panel.pieces().data());
  }
}
BENCHMARK(BM_RefinePanelLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
