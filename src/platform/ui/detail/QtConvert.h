#pragma once

// Conversions between the window layer's values and Qt's. Internal to the layer.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "platform/draw/Font.h"
#include "platform/draw/Geometry.h"

namespace platform::ui::detail {

inline QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
inline Rect fromQRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
inline QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }
inline Color fromQColor(const QColor& c) {
  return Color::rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue()));
}
inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string fromQString(const QString& text) { return text.toStdString(); }

QFont toQFont(const FontSpec& fontSpec);

}  // namespace platform::ui::detail
