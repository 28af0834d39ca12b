#include "core/widgets/icons/huge_icon.h"

#include "core/utils/log.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <QTransform>

namespace quorvi {

namespace HugeIcons {
#define QUORVI_HUGE_ICON(name, file) const HugeIcon name{file};
#include "core/widgets/icons/huge_icons_list.h"
#undef QUORVI_HUGE_ICON
}  // namespace HugeIcons

namespace {

// The raw file text per icon, read once; the UI thread is the only user.
const QString& rawSvg(const HugeIcon& icon) {
  static QHash<const HugeIcon*, QString> files;
  auto it = files.find(&icon);
  if (it == files.end()) {
    QFile file(QStringLiteral(":/icons/hugeicons/%1.svg").arg(QLatin1String(icon.file)));
    QString text;
    if (file.open(QIODevice::ReadOnly)) {
      text = QString::fromUtf8(file.readAll());
    } else {
      logEvent(u"Icons", {{u"missing", QString::fromLatin1(icon.file)}});
    }
    it = files.insert(&icon, text);
  }
  return *it;
}

// Screens paint the same few icons over and over (every row of the
// sidebar at every page change); parsing and drawing the document each time
// is most of their paint. On a screen, an icon is drawn once per colour
// and pixel size and kept as an image. Vector devices (PDFs) and turned or
// sheared painters still draw the document itself.
struct KeptIconKey {
  const HugeIcon* icon;
  QRgb color;
  int width;
  int height;
  bool antialiased;
  friend bool operator==(const KeptIconKey&, const KeptIconKey&) = default;
};
size_t qHash(const KeptIconKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.icon, k.color, k.width, k.height, k.antialiased);
}
constexpr qsizetype kMaxKeptIcons = 512;

bool paintKept(QPainter& painter, const QRectF& rect, const HugeIcon& icon, const QColor& color) {
  QPaintDevice* device = painter.device();
  const QCoreApplication* app = QCoreApplication::instance();
  if (device == nullptr || app == nullptr || QThread::currentThread() != app->thread()) return false;
  const int type = device->devType();
  if (type != QInternal::Widget && type != QInternal::Pixmap && type != QInternal::Image) return false;
  const QTransform t = painter.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() <= 0 || !qFuzzyCompare(t.m11(), t.m22())) return false;
  const qreal scale = t.m11();
  const int width = qRound(rect.width() * scale);
  const int height = qRound(rect.height() * scale);
  if (width <= 0 || height <= 0 || width > 512 || height > 512) return false;
  const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
  static QHash<KeptIconKey, QImage> kept;
  const KeptIconKey key{&icon, color.rgba(), width, height, antialiased};
  auto it = kept.find(key);
  if (it == kept.end()) {
    const QString text = HugeIconPainter::svg(icon, color);
    if (text.isEmpty()) return true;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter ip(&image);
      ip.setRenderHint(QPainter::Antialiasing, antialiased);
      QSvgRenderer renderer(text.toUtf8());
      renderer.render(&ip, QRectF(0, 0, width, height));
    }
    image.setDevicePixelRatio(scale);
    if (kept.size() >= kMaxKeptIcons) kept.clear();
    it = kept.insert(key, image);
  }
  painter.drawImage(QRectF(rect.topLeft(), QSizeF(width / scale, height / scale)), *it);
  return true;
}

}  // namespace

QString HugeIconPainter::svg(const HugeIcon& icon, const QColor& color) {
  QString text = rawSvg(icon);
  text.replace(QLatin1String("currentColor"), color.name(QColor::HexRgb));
  if (color.alpha() < 255 && !text.isEmpty()) {
    // The files draw with one colour; its opacity goes on the root element.
    text.replace(QLatin1String("<svg "),
                 QStringLiteral("<svg opacity=\"%1\" ").arg(color.alphaF()));
  }
  return text;
}

void HugeIconPainter::paint(QPainter& painter, const QRectF& rect, const HugeIcon& icon,
                            const QColor& color) {
  if (paintKept(painter, rect, icon, color)) return;
  const QString text = svg(icon, color);
  if (text.isEmpty()) return;
  QSvgRenderer renderer(text.toUtf8());
  renderer.render(&painter, rect);
}

}  // namespace quorvi
