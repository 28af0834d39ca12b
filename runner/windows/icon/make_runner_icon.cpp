// Writes the Windows program's icon: a teal rounded square holding a white
// ring with a dot, drawn here so that no binary icon is kept in the sources.
// Usage: make_runner_icon <file.ico>
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_runner_icon <file.ico>\n");
    return 2;
  }
  constexpr int kSize = 64;
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, kSize - 4, kSize - 4), 14, 14);
    painter.fillPath(tile, QColor(0x00, 0x80, 0x80));
    painter.setPen(QPen(Qt::white, 7));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(15, 15, 34, 34));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(42, 42, 11, 11));
  }
  QImageWriter writer(QString::fromLocal8Bit(argv[1]), "ico");
  if (!writer.write(image)) {
    std::fprintf(stderr, "make_runner_icon: %s\n", qPrintable(writer.errorString()));
    return 1;
  }
  return 0;
}
