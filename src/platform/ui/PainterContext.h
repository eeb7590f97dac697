#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QFont>
#include <QFontMetrics>

#include "platform/draw/DrawContext.h"

class QPainter;
class QPaintDevice;

// The drawing context over a QPainter: what paint handlers get, and what draws into an offscreen
// image (tests, benchmarks). Used on the GUI thread only (fonts need the application object).
namespace platform::ui {

class PainterContext final : public DrawContext {
 public:
  // Draws with `painter`, which must stay active for the context's life.
  explicit PainterContext(QPainter& painter, const FontSpec& font = defaultGuiFont());
  // Opens a painter of its own on `device` (for example a QImage) for the context's life.
  explicit PainterContext(QPaintDevice& device, const FontSpec& font = defaultGuiFont());
  ~PainterContext() override;
  PainterContext(const PainterContext&) = delete;
  PainterContext& operator=(const PainterContext&) = delete;

  FontSpec selectFont(const FontSpec& font) override;
  const FontSpec& font() const override { return state_.font; }
  Color setTextColor(Color color) override;
  Color textColor() const override { return state_.textColor; }
  Color setBackColor(Color color) override;
  BackgroundMode setBackgroundMode(BackgroundMode mode) override;
  Pen selectPen(const Pen& pen) override;

  TextMetrics textMetrics() const override;
  Size textExtent(std::string_view text) const override;
  int drawText(std::string_view text, Rect& rect, unsigned flags) override;
  void drawDisabledText(std::string_view text, Rect rect, unsigned flags) override;

  void drawLine(Point from, Point to) override;
  void drawArc(const Rect& box, int startDegrees, int spanDegrees) override;
  void fillRect(const Rect& rect, Color color) override;
  void frameRect(const Rect& rect, Color color) override;
  void drawFocusRect(const Rect& rect) override;
  void drawFrameControl(const Rect& rect, FrameControl kind, unsigned state) override;
  void drawBitmap(const Bitmap& bitmap, const Rect& target) override;
  void alphaBlend(const Bitmap& bitmap, const Rect& target, int constantAlpha) override;

  void save() override;
  void clipTo(const Rect& rect) override;
  void restore() override;

  QPainter& painter() { return *painter_; }

 private:
  struct State {
    FontSpec font;
    Color textColor = colors::kBlack;
    Color backColor = colors::kWhite;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    Pen pen;
  };
  enum class PainterPen { Unknown, Text, Line };

  void applyFont();
  void useTextPen();
  void useLinePen();

  std::unique_ptr<QPainter> ownPainter_;
  QPainter* painter_;
  State state_;
  std::vector<State> saved_;
  QFont qfont_;
  std::optional<QFontMetrics> metrics_;
  PainterPen painterPen_ = PainterPen::Unknown;
};

// Measures without a painter: the metrics of `font` and the one-line extent of `text` in it.
TextMetrics measureFont(const FontSpec& font);
Size measureText(const FontSpec& font, std::string_view text);

}  // namespace platform::ui
