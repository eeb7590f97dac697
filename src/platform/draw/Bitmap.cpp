#include "platform/draw/Bitmap.h"

#include <QColor>

namespace platform::ui {

Bitmap::Bitmap(int width, int height, Color fill)
    : image_(width > 0 ? width : 0, height > 0 ? height : 0, QImage::Format_ARGB32_Premultiplied) {
  if (!image_.isNull()) image_.fill(QColor(fill.r, fill.g, fill.b));
}

Bitmap::Bitmap(QImage image) {
  if (!image.isNull()) image_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Bitmap Bitmap::fromResource(int id) {
  if (id <= 0) return {};
  return Bitmap(QImage(QString::fromStdString(bitmapResourcePath(id))));
}

Color Bitmap::pixel(int x, int y) const {
  if (!image_.valid(x, y)) return {};
  const QRgb value = image_.pixel(x, y);
  return Color::rgb(static_cast<std::uint8_t>(qRed(value)), static_cast<std::uint8_t>(qGreen(value)),
                    static_cast<std::uint8_t>(qBlue(value)));
}

std::string bitmapResourcePath(int id) { return ":/vindara/bitmaps/" + std::to_string(id) + ".png"; }

}  // namespace platform::ui
