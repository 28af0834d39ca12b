/*
 * Places a glyph before a label stacked on its value and paints a card-coloured rounded box behind
 * them. The child widgets draw themselves, and the box takes its colours from the scheme current
 * at each paint, so nothing has to be stored when the theme changes.
 */
#include "core/widgets/cards/quorvi_stat_tile.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/cards/theme_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace quorvi {

QuorviStatTile::QuorviStatTile(const QString& label, const QString& value, QuorviGlyph glyph, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(10);
  row->addWidget(new QuorviIcon(glyph, 34), 0, Qt::AlignVCenter);
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  // Both texts keep the one-line default of StyledText, so one that is too long for the tile is
  // cut with an ellipsis rather than making it taller.
  label_ = new StyledText(label, themetext::font(&AppTextTheme::bodySmall, 11.5),
                          themetext::color(&AppColorScheme::onSurfaceVariant));
  value_ = new StyledText(value, themetext::font(&AppTextTheme::titleSmall, 14),
                          themetext::color(&AppColorScheme::onSurface));
  column->addWidget(label_);
  column->addWidget(value_);
  row->addLayout(column, 1);
}

void QuorviStatTile::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void QuorviStatTile::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(s));
  // Inset by half the pen width, so the outline is not clipped at the edges.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

}  // namespace quorvi
