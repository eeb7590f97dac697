// Draws the program's bitmaps at build time and writes them, with the resource list that names
// them by number, into the folder given as the only argument. The artwork is deliberately plain:
// flat shapes and the build machine's DejaVu face.
//
// With --app-icon <folder> it writes the application icon (resource 128) instead, once for every
// size of the desktop's icon theme, as <folder>/<size>x<size>/apps/vindara.png.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Artwork {
  int id;
  int width;
  int height;
  std::function<void(QPainter&, const QRect&)> draw;
  bool icon = false;  // a window icon (":/vindara/icons/<id>.png", transparent) or a bitmap
};

// A window icon: a price tag in `fill`; `crossed` strikes it out (capture switched off).
void tagIcon(QPainter& p, const QRect& r, const QColor& fill, bool crossed) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(fill.darker(160), 1.5));
  p.setBrush(fill);
  const QRectF body = QRectF(r).adjusted(4, 8, -4, -6);
  QPolygonF tag;
  tag << QPointF(body.left() + 6, body.top()) << QPointF(body.right(), body.top())
      << QPointF(body.right(), body.bottom()) << QPointF(body.left() + 6, body.bottom())
      << QPointF(body.left(), body.center().y());
  p.drawPolygon(tag);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(body.left() + 7, body.center().y()), 2.5, 2.5);
  if (crossed) {
    p.setPen(QPen(QColor(0xD9, 0x3A, 0x2B), 3));
    p.drawLine(r.topLeft() + QPoint(4, 4), r.bottomRight() - QPoint(4, 4));
  }
}

// A tab's close box: a cross in a rounded square; `hot` is the look under the mouse.
void closeBox(QPainter& p, const QRect& r, bool hot) {
  p.fillRect(r, Qt::white);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(hot ? QColor(0xD9, 0x3A, 0x2B) : QColor(0xC8, 0xC8, 0xC8));
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 1.5, -0.5, -0.5), 2, 2);
  p.setPen(QPen(hot ? Qt::white : QColor(0x55, 0x55, 0x55), 1.6));
  const QRectF cross = QRectF(r).adjusted(3.5, 4.5, -3.5, -2.5);
  p.drawLine(cross.topLeft(), cross.bottomRight());
  p.drawLine(cross.topRight(), cross.bottomLeft());
}

// A flat button face with a caption; `shade` darkens it for the pressed look.
void buttonFace(QPainter& p, const QRect& r, const QColor& face, const QString& caption, bool sunken) {
  p.fillRect(r, face);
  p.setPen(face.darker(150));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  QFont font("DejaVu Sans");
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(r.translated(sunken ? 1 : 0, sunken ? 1 : 0), Qt::AlignCenter, caption);
}

const QColor kBlue(0x00, 0x33, 0x99);

// The application icon: a white price tag on a blue rounded square. Drawn in a 64-unit square
// scaled to the rectangle, so every size shows the same shape.
void appIcon(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(r.width() / 64.0, r.height() / 64.0);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  QPolygonF tag;
  tag << QPointF(30, 12) << QPointF(52, 12) << QPointF(52, 34) << QPointF(30, 56) << QPointF(8, 34);
  p.setBrush(Qt::white);
  p.drawPolygon(tag);
  p.setBrush(kBlue);
  p.drawEllipse(QPointF(44, 20), 4, 4);
}

// Writes the application icon in the sizes of the hicolor theme.
int writeAppIcons(const QDir& out) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QString("%1x%1/apps").arg(size);
    if (!out.mkpath(folder)) return 1;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      appIcon(painter, image.rect());
    }
    if (!image.save(out.filePath(folder + "/vindara.png"), "PNG")) return 1;
  }
  return 0;
}

// The logo: the tag of the application icon and the name beside it.
void logo(QPainter& p, const QRect& r) {
  p.save();
  appIcon(p, QRect(r.left(), r.top(), r.height(), r.height()));
  p.restore();
  QFont font("DejaVu Sans");
  font.setPixelSize(r.height() * 7 / 16);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kBlue);
  p.drawText(r.adjusted(r.height() + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, "vindara");
}

// A display-mode button: a grid of tiles or lines of rows, blue while it can be pressed and grey
// while it shows the mode in use.
void modeButton(QPainter& p, const QRect& r, bool tiles, bool live) {
  const QColor ink = live ? kBlue : QColor(0xB0, 0xB0, 0xB0);
  p.setPen(ink);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  const QRect inner = r.adjusted(7, 5, -7, -5);
  if (tiles) {
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column) {
        p.fillRect(inner.left() + column * 5, inner.top() + row * 6, 4, 5, ink);
      }
    }
  } else {
    for (int line = 0; line < 4; ++line)
      p.fillRect(inner.left(), inner.top() + line * 3, inner.width(), 2, ink);
  }
}

// The registered-users decoration: two heads and shoulders.
void people(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  for (const int x : {r.left() + 9, r.left() + 18}) {
    p.drawEllipse(QPointF(x, r.top() + 3.5), 2.5, 2.5);
    p.drawChord(QRectF(x - 4.5, r.top() + 7, 9, 10), 0, 180 * 16);
  }
}

std::vector<Artwork> artwork() {
  return {
      {163, 12, 14, [](QPainter& p, const QRect& r) { closeBox(p, r, false); }},
      {164, 12, 14, [](QPainter& p, const QRect& r) { closeBox(p, r, true); }},
      // The search button: normal, pressed, hover, extra.
      {145, 74, 22, [](QPainter& p, const QRect& r) { buttonFace(p, r, kBlue, "Search", false); }},
      {146, 74, 22, [](QPainter& p, const QRect& r) { buttonFace(p, r, kBlue.darker(130), "Search", true); }},
      {147, 74, 22,
       [](QPainter& p, const QRect& r) { buttonFace(p, r, kBlue.lighter(140), "Search", false); }},
      {143, 74, 22,
       [](QPainter& p, const QRect& r) { buttonFace(p, r, QColor(0x99, 0x99, 0x99), "Search", false); }},
      {144, 96, 32, logo},
      // "My Groups": normal, pressed, hover, extra; the invitation likewise.
      {180, 115, 22, [](QPainter& p, const QRect& r) { buttonFace(p, r, kBlue, "My Groups", false); }},
      {177, 115, 22,
       [](QPainter& p, const QRect& r) { buttonFace(p, r, kBlue.darker(130), "My Groups", true); }},
      {179, 115, 22,
       [](QPainter& p, const QRect& r) { buttonFace(p, r, kBlue.lighter(140), "My Groups", false); }},
      {178, 115, 22,
       [](QPainter& p, const QRect& r) { buttonFace(p, r, QColor(0x99, 0x99, 0x99), "My Groups", false); }},
      {181, 115, 22, [](QPainter& p, const QRect& r) { buttonFace(p, r, kBlue, "Invite Friends", false); }},
      {182, 115, 22,
       [](QPainter& p, const QRect& r) { buttonFace(p, r, kBlue.darker(130), "Invite Friends", true); }},
      {184, 115, 22,
       [](QPainter& p, const QRect& r) { buttonFace(p, r, kBlue.lighter(140), "Invite Friends", false); }},
      {183, 115, 22,
       [](QPainter& p, const QRect& r) {
         buttonFace(p, r, QColor(0x99, 0x99, 0x99), "Invite Friends", false);
       }},
      // The display-mode buttons: rows (197 enabled, 196 disabled) and tiles (199 and 198 likewise).
      {196, 29, 22, [](QPainter& p, const QRect& r) { modeButton(p, r, false, false); }},
      {197, 29, 22, [](QPainter& p, const QRect& r) { modeButton(p, r, false, true); }},
      {198, 29, 22, [](QPainter& p, const QRect& r) { modeButton(p, r, true, false); }},
      {199, 29, 22, [](QPainter& p, const QRect& r) { modeButton(p, r, true, true); }},
      {201, 29, 13, people},
      // Window icons: the application, logged in and connected, logged out or not connected,
      // capture switched off.
      {128, 32, 32, appIcon, true},
      {132, 32, 32, [](QPainter& p, const QRect& r) { tagIcon(p, r, QColor(0x2E, 0x9E, 0x3E), false); },
       true},
      {165, 32, 32, [](QPainter& p, const QRect& r) { tagIcon(p, r, QColor(0x99, 0x99, 0x99), false); },
       true},
      {169, 32, 32, [](QPainter& p, const QRect& r) { tagIcon(p, r, QColor(0x2E, 0x9E, 0x3E), true); }, true},
  };
}

}  // namespace

int main(int argc, char** argv) {
  const bool appIcons = argc == 3 && QString::fromLocal8Bit(argv[1]) == "--app-icon";
  if (argc != 2 && !appIcons) {
    std::fprintf(stderr, "usage: %s <output folder>\n       %s --app-icon <icon folder>\n", argv[0], argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  if (appIcons) return writeAppIcons(QDir(QString::fromLocal8Bit(argv[2])));
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(".")) return 1;
  QFile list(out.filePath("artwork.qrc"));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  QTextStream qrc(&list);
  qrc << "<RCC>\n";
  for (const bool icons : {false, true}) {
    qrc << "  <qresource prefix=\"/vindara/" << (icons ? "icons" : "bitmaps") << "\">\n";
    for (const auto& art : artwork()) {
      if (art.icon != icons) continue;
      QImage image(art.width, art.height, QImage::Format_ARGB32_Premultiplied);
      image.fill(art.icon ? Qt::transparent : Qt::white);
      {
        QPainter painter(&image);
        art.draw(painter, image.rect());
      }
      const QString name = QString::number(art.id) + (icons ? "i" : "") + ".png";
      if (!image.save(out.filePath(name), "PNG")) return 1;
      qrc << "    <file alias=\"" << art.id << ".png\">" << name << "</file>\n";
    }
    qrc << "  </qresource>\n";
  }
  qrc << "</RCC>\n";
  return 0;
}
