#include "core/widgets/icons/huge_icon.h"

#include "core/utils/log.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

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
  const QString text = svg(icon, color);
  if (text.isEmpty()) return;
  QSvgRenderer renderer(text.toUtf8());
  renderer.render(&painter, rect);
}

}  // namespace quorvi
