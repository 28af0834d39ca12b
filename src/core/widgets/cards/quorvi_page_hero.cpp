/*
 * Lays out a wrapping title and subtitle next to an illustration, all on a rounded box. The texts
 * and the illustration are child widgets, so paintEvent draws only the box behind them. It looks
 * up the scheme on each paint, which is why a palette change needs no more than a repaint.
 */
#include "core/widgets/cards/quorvi_page_hero.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/quorvi_illustration.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace quorvi {

QuorviPageHero::QuorviPageHero(QuorviScene scene, const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 14, 8, 14);
  row->setSpacing(6);
  auto* column = new QVBoxLayout();
  column->setSpacing(0);
  // This stretch and its twin at the end centre both texts vertically.
  column->addStretch(1);
  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleMedium, 16.5),
                          themetext::color(&AppColorScheme::onSurface));
  // Zero lifts the one-line default and turns on height-for-width, so the text wraps and the row
  // grows with it.
  title_->setMaxLines(0);
  title_->setHeightFactor(1.35);
  subtitle_ = new StyledText(subtitle, themetext::font(&AppTextTheme::bodySmall, 12.5),
                             themetext::color(&AppColorScheme::onSurfaceVariant));
  subtitle_->setMaxLines(0);
  subtitle_->setHeightFactor(1.55);
  column->addWidget(title_);
  column->addSpacing(6);
  column->addWidget(subtitle_);
  column->addStretch(1);
  row->addLayout(column, 1);
  row->addWidget(new QuorviIllustration(scene, 118), 0, Qt::AlignVCenter);
}

void QuorviPageHero::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void QuorviPageHero::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(AppColorScheme::withOpacity(s.primary, s.isDark() ? 0.30 : 0.14), 1));
  // The tint is mixed into the card colour, giving an opaque fill: in a light scheme 7% primary
  // over 93% card.
  p.setBrush(themetext::flatten(AppColorScheme::withOpacity(s.primary, s.isDark() ? 0.16 : 0.07), QuorviSurfaces::card(s)));
  // The half-pixel inset keeps the 1 px outline inside the widget: at width 300 it runs from 0.5
  // to 299.5.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

}  // namespace quorvi
