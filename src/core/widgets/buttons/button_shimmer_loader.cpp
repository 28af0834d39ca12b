/*
 * Paints a rounded bar filled with a moving gradient supplied by a Shimmer object. The theme
 * decides the two gradient colours, at construction and again on a palette change, while the
 * scaled height and radius are read at each paint.
 */
#include "core/widgets/buttons/button_shimmer_loader.h"

#include "core/theme/app_theme.h"
#include "core/theme/screen_scaling.h"
#include "core/widgets/motion/shimmer.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace quorvi {

ButtonShimmerLoader::ButtonShimmerLoader(qreal width, QWidget* parent) : QWidget(parent), width_(width) {
  setObjectName(QStringLiteral("ButtonShimmerLoader"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // A negative width means none was given, so the bar stretches sideways; zero or more fixes it.
  // The height is fixed either way.
  setSizePolicy(width_ < 0 ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  const auto [base, highlight] = shimmerColorsFor(AppTheme::current().isDark());
  shimmer_ = new Shimmer(this, base, highlight);
}

std::pair<QColor, QColor> ButtonShimmerLoader::shimmerColorsFor(bool dark) {
  const QColor white(Qt::white);
  return dark ? std::pair{AppColorScheme::withOpacity(white, 0.54), white}
              : std::pair{AppColorScheme::withOpacity(white, 0.38), AppColorScheme::withOpacity(white, 0.70)};
}

QSize ButtonShimmerLoader::sizeHint() const {
  // Rounded up so a fractional scaled height still fits: 22.4 gives a 23 px widget, and paintEvent
  // centres the bar with 0.3 px above and below.
  const int h = int(std::ceil(ScreenScaling::instance().h(20)));
  return {width_ < 0 ? 40 : int(std::ceil(width_)), h};
}

void ButtonShimmerLoader::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    // The shimmer was given its colours as values, so a theme change has to hand it new ones.
    const auto [base, highlight] = shimmerColorsFor(AppTheme::current().isDark());
    shimmer_->setColors(base, highlight);
  }
  QWidget::changeEvent(event);
}

void ButtonShimmerLoader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal h = qMin<qreal>(height(), ScreenScaling::instance().h(20));
  const qreal r = ScreenScaling::instance().r(8);
  const QRectF bar(0, (height() - h) / 2.0, width(), h);
  p.setPen(Qt::NoPen);
  p.setBrush(shimmer_->gradient(bar));
  p.drawRoundedRect(bar, r, r);
}

}  // namespace quorvi
