/*
 * Draws rings, an accent arc and optional dots straight from four fields fixed at construction and
 * the size given to each paint call. Nothing is cached between calls, and the painter's own state
 * is saved first and restored last.
 */
#include "core/widgets/illustrations/quorvi_line_art_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

namespace quorvi {

namespace {

QColor lineArtWithAlpha(QColor c, double alpha) {
  c.setAlphaF(static_cast<float>(alpha));
  return c;
}

// Angles here turn clockwise from the x axis (y grows downwards); Qt's arc
// angles turn the other way, in degrees.
constexpr double toQtDegrees(double clockwiseRadians) {
  return -clockwiseRadians * 180.0 / std::numbers::pi;
}

}  // namespace

void QuorviLineArtPainter::paint(QPainter& painter, const QSizeF& size) const {
  const bool rtl = direction_ == Qt::RightToLeft;
  const double w = size.width();
  const double h = size.height();
  const QPointF c(rtl ? 34 : w - 34, -18);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (int k = 0; k < 5; ++k) {
    painter.setPen(QPen(lineArtWithAlpha(lineColor_, 0.1 - 0.015 * k), 1));
    // Radii run 46, 72, 98, 124, 150 while alpha falls from 0.1 to 0.04.
    const double radius = 46 + 26 * k;
    painter.drawEllipse(c, radius, radius);
  }
  const double pi = std::numbers::pi;
  QPainterPath arc;
  // Radius 72 equals the ring at k = 1, so the arc lies exactly on it; change both together.
  const QRectF circle(c.x() - 72, c.y() - 72, 144, 144);
  // Mirroring turns an angle a into pi - a, so the span 0.62 to 0.92 pi becomes 0.08 to 0.38 pi.
  const double start = toQtDegrees(rtl ? 0.08 * pi : 0.62 * pi);
  // Without this move, arcTo would add a line from the origin.
  arc.arcMoveTo(circle, start);
  arc.arcTo(circle, start, toQtDegrees(0.3 * pi));
  QPen accent(lineArtWithAlpha(accentColor_, 0.55), 2);
  accent.setCapStyle(Qt::RoundCap);
  painter.setPen(accent);
  painter.drawPath(arc);
  if (showDots_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(lineArtWithAlpha(lineColor_, 0.16));
    // Six dots span 55, so w - 73 leaves the last centre 18 from the right edge.
    const double x0 = rtl ? w - 73 : 18;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 6; ++j) {
        painter.drawEllipse(QPointF(x0 + 11 * j, h - 38 + 11 * i), 1.1, 1.1);
      }
    }
  }
  painter.restore();
}

bool QuorviLineArtPainter::shouldRepaint(const QuorviLineArtPainter& old) const {
  return lineColor_ != old.lineColor_ || accentColor_ != old.accentColor_ ||
         direction_ != old.direction_ || showDots_ != old.showDots_;
}

}  // namespace quorvi
