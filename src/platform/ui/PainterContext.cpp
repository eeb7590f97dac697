#include "platform/ui/PainterContext.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include "platform/ui/detail/QtConvert.h"

namespace platform::ui {

namespace detail {

QFont toQFont(const FontSpec& fontSpec) {
  QFont font(QString::fromStdString(fontSpec.face));
  font.setPointSize(fontSpec.pointSize > 0 ? fontSpec.pointSize : 8);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(fontSpec.weight, 100, 900)));
  font.setUnderline(fontSpec.underline);
  font.setItalic(fontSpec.italic);
  return font;
}

}  // namespace detail

namespace {

using detail::toQColor;
using detail::toQRect;
using detail::toQString;

TextMetrics metricsOf(const QFontMetrics& fm) {
  TextMetrics m;
  m.height = fm.height();
  m.ascent = fm.ascent();
  m.descent = fm.descent();
  m.externalLeading = std::max(0, fm.leading());
  m.averageCharWidth = fm.averageCharWidth();
  return m;
}

int qtTextFlags(unsigned flags) {
  int q = 0;
  if (!(flags & text::kNoPrefix)) q |= Qt::TextShowMnemonic;
  if (flags & text::kNoClip) q |= Qt::TextDontClip;
  const bool single = flags & text::kSingleLine;
  if (single) {
    q |= Qt::TextSingleLine;
  } else if (flags & text::kWordBreak) {
    q |= Qt::TextWordWrap;
  }
  if (flags & text::kCenter) {
    q |= Qt::AlignHCenter;
  } else if (flags & text::kRight) {
    q |= Qt::AlignRight;
  } else {
    q |= Qt::AlignLeft;
  }
  if (single && (flags & text::kVCenter)) {
    q |= Qt::AlignVCenter;
  } else if (single && (flags & text::kBottom)) {
    q |= Qt::AlignBottom;
  } else {
    q |= Qt::AlignTop;
  }
  return q;
}

// What the toolkit shows of a text with mnemonics: "&x" is x (underlined), "&&" is "&", and a
// lone "&" at the end shows nothing.
QString withoutMnemonics(const QString& s) {
  QString shown;
  shown.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&')) {
      if (++i >= s.size()) break;
    }
    shown.append(s[i]);
  }
  return shown;
}

// One line as drawn in `width` pixels: whole when its measured width (textExtent's whole pixels)
// fits, else its longest start that fits followed by "...". The toolkit's own test compares the
// unrounded advance, so a box made exactly as wide as the text's measure would cut it about half
// the time ("5.50" measures 24 pixels but advances 24.4).
QString elidedLine(const QFontMetrics& fm, const QString& line, int width, unsigned flags) {
  const bool mnemonics = !(flags & text::kNoPrefix);
  if (fm.horizontalAdvance(mnemonics ? withoutMnemonics(line) : line) <= width) return line;
  return fm.elidedText(line, Qt::ElideRight, width, mnemonics ? Qt::TextShowMnemonic : 0);
}

// The text to lay out: with an end ellipsis, each line as elidedLine() gives it.
QString preparedText(const QFontMetrics& fm, std::string_view utf8, const Rect& rect, unsigned flags) {
  QString s = toQString(utf8);
  if ((flags & text::kEndEllipsis) && !(flags & text::kWordBreak)) {
    if (flags & text::kSingleLine) {
      s = elidedLine(fm, s, rect.width(), flags);
    } else {
      QStringList lines = s.split(QLatin1Char('\n'));
      for (auto& line : lines) line = elidedLine(fm, line, rect.width(), flags);
      s = lines.join(QLatin1Char('\n'));
    }
  }
  return s;
}

}  // namespace

PainterContext::PainterContext(QPainter& painter, const FontSpec& font) : painter_(&painter) {
  state_.font = font;
  applyFont();
}

PainterContext::PainterContext(QPaintDevice& device, const FontSpec& font)
    : ownPainter_(std::make_unique<QPainter>(&device)), painter_(ownPainter_.get()) {
  state_.font = font;
  applyFont();
}

PainterContext::~PainterContext() = default;

void PainterContext::applyFont() {
  qfont_ = detail::toQFont(state_.font);
  painter_->setFont(qfont_);
  // Measure with the font as resolved for the device painted on, so measuring and drawing agree.
  metrics_.emplace(painter_->fontMetrics());
}

FontSpec PainterContext::selectFont(const FontSpec& font) {
  FontSpec previous = state_.font;
  if (!(font == state_.font)) {
    state_.font = font;
    applyFont();
  }
  return previous;
}

Color PainterContext::setTextColor(Color color) {
  const Color previous = state_.textColor;
  if (!(color == previous)) {
    state_.textColor = color;
    if (painterPen_ == PainterPen::Text) painterPen_ = PainterPen::Unknown;
  }
  return previous;
}

Color PainterContext::setBackColor(Color color) { return std::exchange(state_.backColor, color); }

BackgroundMode PainterContext::setBackgroundMode(BackgroundMode mode) {
  return std::exchange(state_.backgroundMode, mode);
}

Pen PainterContext::selectPen(const Pen& pen) {
  const Pen previous = state_.pen;
  if (!(pen == previous)) {
    state_.pen = pen;
    if (painterPen_ == PainterPen::Line) painterPen_ = PainterPen::Unknown;
  }
  return previous;
}

void PainterContext::useTextPen() {
  if (painterPen_ == PainterPen::Text) return;
  painter_->setPen(toQColor(state_.textColor));
  painterPen_ = PainterPen::Text;
}

void PainterContext::useLinePen() {
  if (painterPen_ == PainterPen::Line) return;
  QPen pen(toQColor(state_.pen.color));
  pen.setWidth(state_.pen.width > 1 ? state_.pen.width : 0);  // 0: one device pixel
  pen.setCapStyle(Qt::RoundCap);
  painter_->setPen(pen);
  painterPen_ = PainterPen::Line;
}

TextMetrics PainterContext::textMetrics() const { return metricsOf(*metrics_); }

Size PainterContext::textExtent(std::string_view utf8) const {
  return {metrics_->horizontalAdvance(toQString(utf8)), metrics_->height()};
}

int PainterContext::drawText(std::string_view utf8, Rect& rect, unsigned flags) {
  const int qtFlags = qtTextFlags(flags);
  const QString s = preparedText(*metrics_, utf8, rect, flags);
  if (flags & text::kCalcRect) {
    if (!(flags & text::kWordBreak) && !s.contains(QLatin1Char('\n'))) {
      // One line: its advance, as textExtent() measures it.
      const int width = metrics_->horizontalAdvance((flags & text::kNoPrefix) ? s : withoutMnemonics(s));
      rect.right = rect.left + width;
      rect.bottom = rect.top + metrics_->height();
      return metrics_->height();
    }
    // A word-broken text is measured against the rectangle's width; anything else on one line
    // (or its own line breaks) at whatever width it needs.
    const int width =
        (flags & text::kWordBreak) && !(flags & text::kSingleLine) ? std::max(rect.width(), 1) : 1 << 20;
    const QRect bounds =
        metrics_->boundingRect(QRect(0, 0, width, 1 << 20), qtFlags & ~Qt::AlignRight & ~Qt::AlignHCenter, s);
    rect.right = rect.left + bounds.width();
    rect.bottom = rect.top + bounds.height();
    return bounds.height();
  }
  const QRect target = toQRect(rect);
  if (state_.backgroundMode == BackgroundMode::Opaque) {
    const QRect bounds = metrics_->boundingRect(target, qtFlags, s);
    painter_->fillRect(bounds.intersected(flags & text::kNoClip ? bounds : target),
                       toQColor(state_.backColor));
  }
  useTextPen();
  QRect drawn;
  painter_->drawText(target, qtFlags, s, &drawn);
  if ((flags & text::kSingleLine) && (flags & (text::kVCenter | text::kBottom))) {
    return drawn.top() + drawn.height() - rect.top;
  }
  return drawn.height();
}

void PainterContext::drawDisabledText(std::string_view utf8, Rect rect, unsigned flags) {
  flags &= ~text::kCalcRect;
  const Color previous = state_.textColor;
  const BackgroundMode mode = setBackgroundMode(BackgroundMode::Transparent);
  Rect shadow = rect.offset(1, 1);
  setTextColor(colors::kWhite);
  drawText(utf8, shadow, flags);
  setTextColor(Color::rgb(128, 128, 128));
  drawText(utf8, rect, flags);
  setTextColor(previous);
  setBackgroundMode(mode);
}

void PainterContext::drawLine(Point from, Point to) {
  if (from == to) return;
  useLinePen();
  // The end point itself is not drawn.
  Point end = to;
  if (from.y == to.y) {
    end.x += to.x > from.x ? -1 : 1;
  } else if (from.x == to.x) {
    end.y += to.y > from.y ? -1 : 1;
  }
  painter_->drawLine(from.x, from.y, end.x, end.y);
}

void PainterContext::drawArc(const Rect& box, int startDegrees, int spanDegrees) {
  useLinePen();
  painter_->drawArc(QRect(box.left, box.top, box.width() - 1, box.height() - 1), startDegrees * 16,
                    spanDegrees * 16);
}

void PainterContext::fillRect(const Rect& rect, Color color) {
  if (!rect.isEmpty()) painter_->fillRect(toQRect(rect), toQColor(color));
}

void PainterContext::frameRect(const Rect& r, Color color) {
  if (r.isEmpty()) return;
  const QColor c = toQColor(color);
  painter_->fillRect(QRect(r.left, r.top, r.width(), 1), c);
  painter_->fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), c);
  painter_->fillRect(QRect(r.left, r.top, 1, r.height()), c);
  painter_->fillRect(QRect(r.right - 1, r.top, 1, r.height()), c);
}

void PainterContext::drawFocusRect(const Rect& r) {
  if (r.isEmpty()) return;
  QPen pen(toQColor(state_.textColor));
  pen.setStyle(Qt::DotLine);
  pen.setWidth(0);
  painter_->setPen(pen);
  painterPen_ = PainterPen::Unknown;
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

void PainterContext::drawFrameControl(const Rect& rect, FrameControl kind, unsigned state) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr || rect.isEmpty()) return;
  QStyle* style = QApplication::style();
  painterPen_ = PainterPen::Unknown;
  painter_->save();
  switch (kind) {
    case FrameControl::PushButton: {
      QStyleOptionButton option;
      option.rect = toQRect(rect);
      option.state = (state & frame::kInactive) ? QStyle::State_None : QStyle::State_Enabled;
      option.state |= (state & frame::kPushed) ? QStyle::State_Sunken : QStyle::State_Raised;
      style->drawControl(QStyle::CE_PushButtonBevel, &option, painter_);
      break;
    }
    case FrameControl::CheckBox: {
      QStyleOptionButton option;
      option.rect = toQRect(rect);
      option.state = (state & frame::kInactive) ? QStyle::State_None : QStyle::State_Enabled;
      option.state |= (state & frame::kChecked) ? QStyle::State_On : QStyle::State_Off;
      if (state & frame::kPushed) option.state |= QStyle::State_Sunken;
      style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter_);
      break;
    }
    case FrameControl::SizeGrip: {
      QStyleOptionSizeGrip option;
      option.rect = toQRect(rect);
      option.corner = Qt::BottomRightCorner;
      option.state = QStyle::State_Enabled;
      style->drawControl(QStyle::CE_SizeGrip, &option, painter_);
      break;
    }
  }
  painter_->restore();
}

void PainterContext::drawBitmap(const Bitmap& bitmap, const Rect& target) {
  if (bitmap.isNull() || target.isEmpty()) return;
  if (target.size() == bitmap.size()) {
    painter_->drawImage(QPoint(target.left, target.top), bitmap.image());
  } else {
    painter_->drawImage(toQRect(target), bitmap.image());
  }
}

void PainterContext::alphaBlend(const Bitmap& bitmap, const Rect& target, int constantAlpha) {
  if (bitmap.isNull() || target.isEmpty()) return;
  const qreal opacity = painter_->opacity();
  painter_->setOpacity(std::clamp(constantAlpha, 0, 255) / 255.0);
  painter_->drawImage(toQRect(target), bitmap.image());
  painter_->setOpacity(opacity);
}

void PainterContext::save() {
  saved_.push_back(state_);
  painter_->save();
}

void PainterContext::clipTo(const Rect& rect) { painter_->setClipRect(toQRect(rect), Qt::IntersectClip); }

void PainterContext::restore() {
  if (saved_.empty()) return;
  painter_->restore();
  const bool fontChanged = !(saved_.back().font == state_.font);
  state_ = saved_.back();
  saved_.pop_back();
  if (fontChanged) metrics_.emplace(painter_->fontMetrics());
  painterPen_ = PainterPen::Unknown;
}

TextMetrics measureFont(const FontSpec& font) { return metricsOf(QFontMetrics(detail::toQFont(font))); }

Size measureText(const FontSpec& font, std::string_view utf8) {
  const QFontMetrics fm(detail::toQFont(font));
  return {fm.horizontalAdvance(toQString(utf8)), fm.height()};
}

}  // namespace platform::ui
