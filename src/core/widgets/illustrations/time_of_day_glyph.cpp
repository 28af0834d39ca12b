/*
 * Draws a glyph whose picture depends on the hour. For each paint event the widget builds a
 * painter object from its hour and colour; that object picks the picture through `kindFor` and
 * draws it in fractions of the width, so the proportions hold at any size.
 */
#include "core/widgets/illustrations/time_of_day_glyph.h"

#include "core/widgets/illustrations/picture_accessibility.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace quorvi {

TimeOfDayKind TimeOfDayPainter::kindFor(int hour) {
  // The night test comes first, so the next one needs only an upper bound: 13 gives the sun, 14
  // the setting sun. Values outside 0 to 23, such as -1 or 24, land on the moon.
  if (hour >= 18 || hour < 5) return TimeOfDayKind::moon;
  if (hour <= 13) return TimeOfDayKind::sun;
  return TimeOfDayKind::settingSun;
}

void TimeOfDayPainter::paint(QPainter& painter, const QSizeF& size) const {
  const double s = size.width();
  const double pi = std::numbers::pi;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen stroke(color_, 0.08 * s);
  stroke.setCapStyle(Qt::RoundCap);
  auto disc = [&](QPointF centre, double radius) {
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
  };
  auto ray = [&](QPointF centre, double angle, double from, double to) {
    const QPointF unit(std::cos(angle), std::sin(angle));
    painter.drawLine(centre + from * unit, centre + to * unit);
  };

  switch (kindFor(hour_)) {
    case TimeOfDayKind::moon: {
      painter.setPen(Qt::NoPen);
      painter.setBrush(color_);
      // Cutting a smaller disc, shifted right and up, out of the first leaves a crescent open to
      // the upper right.
      painter.drawPath(disc({0.45 * s, 0.5 * s}, 0.32 * s).subtracted(disc({0.62 * s, 0.4 * s}, 0.27 * s)));
      painter.drawEllipse(QPointF(0.8 * s, 0.22 * s), 0.05 * s, 0.05 * s);
      painter.drawEllipse(QPointF(0.68 * s, 0.72 * s), 0.035 * s, 0.035 * s);
      break;
    }
    case TimeOfDayKind::sun: {
      const QPointF centre(s / 2, s / 2);
      painter.setPen(Qt::NoPen);
      painter.setBrush(color_);
      painter.drawEllipse(centre, 0.2 * s, 0.2 * s);
      painter.setPen(stroke);
      for (int k = 0; k < 8; ++k) ray(centre, k * pi / 4, 0.31 * s, 0.43 * s);
      break;
    }
    case TimeOfDayKind::settingSun: {
      const double horizon = 0.66 * s;
      const QPointF centre(s / 2, horizon);
      painter.setPen(Qt::NoPen);
      painter.setBrush(color_);
      painter.save();
      // The clip keeps the upper half of the disc; the inner save and restore lift it before the
      // line below the horizon is drawn.
      painter.setClipRect(QRectF(0, 0, s, horizon));
      painter.drawEllipse(centre, 0.24 * s, 0.24 * s);
      painter.restore();
      painter.setPen(stroke);
      // Angles from pi to two pi point upwards because y grows downwards.
      for (int k = 0; k < 5; ++k) ray(centre, pi + k * pi / 4, 0.34 * s, 0.44 * s);
      painter.drawLine(QPointF(0.06 * s, 0.78 * s), QPointF(0.94 * s, 0.78 * s));
      break;
    }
  }
  painter.restore();
}

TimeOfDayGlyph::TimeOfDayGlyph(int hour, qreal size, QColor color, QWidget* parent)
    : QWidget(parent), hour_(hour), size_(size), color_(color) {
  installPictureAccessibility();
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(sizeHint());
}

QSize TimeOfDayGlyph::sizeHint() const {
  // Rounded up, so a size of 20.5 gets a 21-pixel widget and is not cut off.
  const int edge = static_cast<int>(std::ceil(size_));
  return {edge, edge};
}

void TimeOfDayGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TimeOfDayPainter(hour_, color_).paint(painter, QSizeF(size_, size_));
}

}  // namespace quorvi
