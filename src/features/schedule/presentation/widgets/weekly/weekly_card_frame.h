#pragma once

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"

#include <QPainter>
#include <QRectF>

namespace quorvi {

/// The frame the weekly views' panels sit in: the card surface with an
/// outline-variant border, radius 16, filling `rect`.
inline void paintWeeklyCardFrame(QPainter& painter, const QRectF& rect) {
  const AppColorScheme& s = AppTheme::current().scheme;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(s.outlineVariant, 1));
  painter.setBrush(QuorviSurfaces::card(s));
  painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

}  // namespace quorvi
