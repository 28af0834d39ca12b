#include "core/widgets/icons/material_icon.h"

#include "core/utils/log.h"

#include <QFontDatabase>
#include <QPainter>

namespace quorvi {

namespace {

const QString& familyName() {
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
  f.setStyleStrategy(QFont::NoFontMerging);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

namespace {

// The glyph pointing the other way of an arrow or chevron; 0 for others.
char16_t materialMirroredCodePoint(char16_t codePoint) {
  switch (codePoint) {
    case 0xe5c4: return 0xe5c8;  // arrow_back, arrow_forward
    case 0xe5c8: return 0xe5c4;
    case 0xe5cb: return 0xe5cc;  // chevron_left, chevron_right
    case 0xe5cc: return 0xe5cb;
    case 0xe2ea: return 0xe5e1;  // arrow_back_ios_new, arrow_forward_ios
    case 0xe5e0: return 0xe5e1;  // arrow_back_ios
    case 0xe5e1: return 0xe5e0;
    case 0xe408: return 0xe409;  // navigate_before, navigate_next
    case 0xe409: return 0xe408;
    case 0xe314: return 0xe315;  // keyboard_arrow_left, keyboard_arrow_right
    case 0xe315: return 0xe314;
    default: return 0;
  }
}

}  // namespace

void MaterialIconPainter::paint(QPainter& painter, const QRectF& rect, const MaterialIcon& icon,
                                const QColor& color, Qt::LayoutDirection direction) {
  if (!fontAvailable()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  char16_t codePoint = icon.codePoint;
  if (icon.matchTextDirection && direction == Qt::RightToLeft) {
    // Qt mirrors layouts, not glyphs. Arrows and chevrons take their
    // mirrored glyph (a flipped painter does not turn every cached glyph
    // round); any other icon is flipped about its own centre.
    if (const char16_t mirrored = materialMirroredCodePoint(codePoint)) {
      codePoint = mirrored;
    } else {
      painter.translate(rect.center().x() * 2, 0);
      painter.scale(-1, 1);
    }
  }
  painter.setFont(font(qMin(rect.width(), rect.height())));
  painter.setPen(color);
  painter.drawText(rect, Qt::AlignCenter, QString(QChar(codePoint)));
  painter.restore();
}

}  // namespace quorvi
