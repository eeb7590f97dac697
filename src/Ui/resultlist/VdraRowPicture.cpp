#include "Ui/resultlist/detail/VdraRowPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <exception>
#include <memory>
#include <string>

#include "Ui/document/VdraQuery.h"
#include "platform/core/Trace.h"

const platform::ui::Bitmap* VdraRowPicture(VdraResultRow& row) {
  if (row.imageHandle) return static_cast<const platform::ui::Bitmap*>(row.imageHandle.get());
  if (row.imageBytes.empty()) {
    row.imageSize = 0;
    return nullptr;
  }
  try {
    QByteArray bytes =
        QByteArray::fromRawData(row.imageBytes.data(), static_cast<qsizetype>(row.imageBytes.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
      platform::tracef("CImage::Load error return=%d\n", static_cast<int>(reader.error()));
    } else {
      row.imageHandle = std::make_shared<platform::ui::Bitmap>(std::move(image));
    }
  } catch (const std::exception&) {
    platform::trace("CImage::Load throws an exception\n");
  }
  std::string().swap(row.imageBytes);
  row.imageSize = 0;
  return static_cast<const platform::ui::Bitmap*>(row.imageHandle.get());
}
