/*
 * Draws a glyph centred on a rounded square tinted with the glyph's default tone. The brightness
 * is read from the current theme at each paint, so no colour is stored.
 */
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QPainter>

namespace quorvi {

StudentDetailGlyphTile::StudentDetailGlyphTile(QuorviGlyph glyph, int size, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size) {
  setObjectName(QStringLiteral("StudentDetailGlyphTile"));
  setFixedSize(size, size);
}

QColor StudentDetailGlyphTile::tintFor(QuorviGlyph glyph, AppBrightness brightness) {
  const QColor tone = QuorviIcon::toneColor(QuorviIcon::defaultTone(glyph), brightness);
  // The opacity is picked per brightness, 0.22 for dark and 0.12 otherwise, over the same tone
  // that paints the glyph.
  return AppColorScheme::withOpacity(tone, brightness == AppBrightness::dark ? 0.22 : 0.12);
}

QSize StudentDetailGlyphTile::sizeHint() const { return {size_, size_}; }

void StudentDetailGlyphTile::paintEvent(QPaintEvent*) {
  const AppBrightness brightness = AppTheme::current().scheme.brightness;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tintFor(glyph_, brightness));
  const QRectF box = QRectF(rect());
  painter.drawRoundedRect(box, size_ * 0.28, size_ * 0.28);
  const qreal glyphSide = size_ * 0.6;
  // With size 36 the glyph's side is 21.6 and its left edge 18 - 10.8 = 7.2.
  const QRectF glyphRect(box.center().x() - glyphSide / 2, box.center().y() - glyphSide / 2, glyphSide,
                         glyphSide);
  QuorviIcon::paintGlyph(painter, glyphRect, glyph_, QuorviIcon::defaultTone(glyph_), brightness);
}

void StudentDetailGlyphTile::changeEvent(QEvent* event) {
  // A repaint is enough here, because paintEvent() reads the theme anew.
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
