#pragma once

#include <QImage>

#include <string>

#include "platform/draw/Geometry.h"

// A bitmap in memory (32-bit, premultiplied alpha). A value: copies share the pixels until one is
// changed. Bitmaps are created and drawn on the GUI thread.
namespace platform::ui {

class Bitmap {
 public:
  Bitmap() = default;
  // A width x height bitmap with every pixel `fill`.
  Bitmap(int width, int height, Color fill);
  explicit Bitmap(QImage image);

  // The program's artwork by numeric resource id; a null bitmap when there is none with that id.
  static Bitmap fromResource(int id);

  bool isNull() const { return image_.isNull(); }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  Size size() const { return {width(), height()}; }
  Color pixel(int x, int y) const;

  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

// Where the artwork of resource `id` lies among the program's Qt resources.
std::string bitmapResourcePath(int id);

}  // namespace platform::ui
