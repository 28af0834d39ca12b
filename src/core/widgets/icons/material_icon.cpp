/*
 * Draws a Material icon as one character of the bundled icon font. The font is registered the
 * first time its family name is asked for, and availability check, font creation and painting all
 * go through that one stored name.
 */
#include "core/widgets/icons/material_icon.h"

#include "core/utils/log.h"

#include <QFontDatabase>
#include <QPainter>

namespace quorvi {

namespace {

const QString& familyName() {
  // The result is kept even when loading fails, so a missing font is logged once and not tried
  // again.
  static const QString family = [] {
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral(":/icons/material/MaterialIcons-Regular.ttf"));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
    if (families.isEmpty()) {
      logEvent(u"Icons", {{u"materialFont", QStringLiteral("missing")}});
      return QString();
    }
    return families.first();
  }();
  return family;
}

}  // namespace

bool MaterialIconPainter::fontAvailable() { return !familyName().isEmpty(); }

QFont MaterialIconPainter::font(qreal pixelSize) {
  QFont f(familyName());
  f.setPixelSize(qMax(1, qRound(pixelSize)));
  // Without merging, Qt does not borrow a missing glyph from another font.
  f.setStyleStrategy(QFont::NoFontMerging);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

void MaterialIconPainter::paint(QPainter& painter, const QRectF& rect, const MaterialIcon& icon,
                                const QColor& color, Qt::LayoutDirection direction) {
  if (!fontAvailable()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (icon.matchTextDirection && direction == Qt::RightToLeft) {
    // Qt mirrors layouts, not glyphs: flip the icon about its own centre.
    painter.translate(rect.center().x() * 2, 0);
    // Together the two steps map x to twice the centre minus x: with a centre of 22, 10 becomes
    // 34.
    painter.scale(-1, 1);
  }
  painter.setFont(font(qMin(rect.width(), rect.height())));
  painter.setPen(color);
  painter.drawText(rect, Qt::AlignCenter, QString(QChar(icon.codePoint)));
  painter.restore();
}

}  // namespace quorvi
