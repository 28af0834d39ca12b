/*
 * Paints a decorative cover whose pattern details follow from a text key, so the same key keeps
 * the same picture. The widget hashes the key once into a seed; each paint then builds a painter
 * from that seed, the current colour scheme and the layout direction. The painter fills the
 * background and draws one of four patterns, taking its variations from numbers derived from the
 * seed.
 */
#include "core/widgets/illustrations/quorvi_cover_art.h"

#include "core/widgets/illustrations/picture_accessibility.h"
#include "core/widgets/illustrations/widget_scheme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace quorvi {

namespace {

constexpr double kPi = std::numbers::pi;

QColor coverWithAlpha(QColor c, double alpha) {
  c.setAlphaF(static_cast<float>(alpha));
  return c;
}

// `fg` composed over the opaque `bg`.
QColor alphaBlend(const QColor& fg, const QColor& bg) {
  // Channels are mixed linearly: black at alpha 0.07 over white gives 0.93 in each channel.
  const double a = fg.alphaF();
  auto mix = [a](double f, double b) { return f * a + b * (1 - a); };
  return QColor::fromRgbF(static_cast<float>(mix(fg.redF(), bg.redF())),
                          static_cast<float>(mix(fg.greenF(), bg.greenF())),
                          static_cast<float>(mix(fg.blueF(), bg.blueF())));
}

// Runs clockwise from the end of the top left corner. Qt counts arc angles anticlockwise, hence
// the sweeps of -90. A zero radius skips its arc and leaves a square corner; radii are not clamped
// to the rectangle.
QPainterPath roundedPath(const QRectF& r, const CoverCornerRadii& c) {
  QPainterPath p;
  p.moveTo(r.left() + c.topLeft, r.top());
  p.lineTo(r.right() - c.topRight, r.top());
  if (c.topRight > 0) p.arcTo(r.right() - 2 * c.topRight, r.top(), 2 * c.topRight, 2 * c.topRight, 90, -90);
  p.lineTo(r.right(), r.bottom() - c.bottomRight);
  if (c.bottomRight > 0)
    p.arcTo(r.right() - 2 * c.bottomRight, r.bottom() - 2 * c.bottomRight, 2 * c.bottomRight,
            2 * c.bottomRight, 0, -90);
  p.lineTo(r.left() + c.bottomLeft, r.bottom());
  if (c.bottomLeft > 0)
    p.arcTo(r.left(), r.bottom() - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft, 270, -90);
  p.lineTo(r.left(), r.top() + c.topLeft);
  if (c.topLeft > 0) p.arcTo(r.left(), r.top(), 2 * c.topLeft, 2 * c.topLeft, 180, -90);
  p.closeSubpath();
  return p;
}

}  // namespace

// An FNV-1a style hash over UTF-16 units, cut to 31 bits after each step, so "a" gives 0x640C292C.
// Changing a constant or the mask would change the covers of existing keys.
std::int64_t CoverPainter::hash(const QString& key) {
  std::uint64_t h = 2166136261u;
  for (const QChar c : key) {
    h = ((h ^ c.unicode()) * 16777619u) & 0x7FFFFFFFu;
  }
  return static_cast<std::int64_t>(h);
}

// Gives a repeatable number from 0 to 0.999 for index i. With seed 5 and i = 1, 5 >> 1 is 2 and 5
// * 8 is 40; their xor is 42, so the result is 0.042. Adding 1000 before the second remainder
// keeps negative values in range.
double CoverPainter::r(int i) const {
  const std::int64_t v = (seed_ >> (i % 24)) ^ (seed_ * (i + 7));
  const std::int64_t m = ((v % 1000) + 1000) % 1000;
  return static_cast<double>(m) / 1000.0;
}

// The background is the primary colour laid thinly over a surface, twice as strong in dark
// schemes. Colours the scheme leaves invalid fall back to surface, or to onSurface for the light
// ink; dark schemes use primary as ink.
CoverPainter CoverPainter::forScheme(std::int64_t seed, const AppColorScheme& scheme, bool mirrored) {
  const bool dark = scheme.isDark();
  const QColor base = dark ? scheme.surfaceContainer : scheme.surfaceContainerLowest;
  const QColor surface = base.isValid() ? base : scheme.surface;
  const QColor background = alphaBlend(coverWithAlpha(scheme.primary, dark ? 0.14 : 0.07), surface);
  QColor ink = scheme.primary;
  if (!dark) ink = scheme.inverseSurface.isValid() ? scheme.inverseSurface : scheme.onSurface;
  return CoverPainter(seed, scheme.primary, background, ink, mirrored);
}

QColor CoverPainter::fill(double alpha) const { return coverWithAlpha(primary_, alpha); }

// Compares the seed, colours and mirroring; a new field that affects drawing belongs here as well.
bool CoverPainter::shouldRepaint(const CoverPainter& old) const {
  return seed_ != old.seed_ || primary_ != old.primary_ || background_ != old.background_ ||
         ink_ != old.ink_ || mirrored_ != old.mirrored_;
}

void CoverPainter::paint(QPainter& painter, const QSizeF& size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(QPointF(0, 0), size), background_);
  // Mirroring sends x to width minus x, so patterns can be written for left to right only.
  if (mirrored_) {
    painter.translate(size.width(), 0);
    painter.scale(-1, 1);
  }
  painter.setPen(Qt::NoPen);
  switch (pattern()) {
    case CoverPattern::hills: hills(painter, size); break;
    case CoverPattern::orbit: orbit(painter, size); break;
    case CoverPattern::shelves: shelves(painter, size); break;
    case CoverPattern::dots: dots(painter, size); break;
  }
  painter.restore();
}

void CoverPainter::hills(QPainter& painter, const QSizeF& size) const {
  const double w = size.width();
  const double h = size.height();
  painter.setBrush(coverWithAlpha(ink_, 0.85));
  painter.drawEllipse(QPointF((0.7 + 0.15 * r(1)) * w, 0.34 * h), 0.17 * h, 0.17 * h);
  // Ridges are drawn back to front: the base line drops from 0.62 to 0.88 of the height, the waves
  // flatten from 0.18 to 0.10, and the fill grows stronger.
  for (int k = 0; k < 3; ++k) {
    const double phase = r(k + 3) * kPi;
    QPainterPath path;
    path.moveTo(0, h);
    for (double x = 0; x <= w; x += 6) {
      path.lineTo(x, (0.62 + 0.13 * k) * h - (0.18 - 0.04 * k) * h * std::sin(x / w * 1.6 * kPi + phase));
    }
    path.lineTo(w, h);
    path.closeSubpath();
    painter.setBrush(fill(0.12 + 0.1 * k));
    painter.drawPath(path);
  }
}

void CoverPainter::orbit(QPainter& painter, const QSizeF& size) const {
  const double w = size.width();
  const double h = size.height();
  const QPointF c(0.86 * w, 0.95 * h);
  painter.setBrush(Qt::NoBrush);
  for (int k = 0; k < 5; ++k) {
    painter.setPen(QPen(fill(0.3 - 0.04 * k), 1.2));
    const double radius = (0.35 + 0.22 * k) * h;
    painter.drawEllipse(c, radius, radius);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill(0.22));
  painter.drawEllipse(c, 0.26 * h, 0.26 * h);
  // The angle lies between 1.1 and 1.45 pi. With y pointing down that is up and left of the
  // centre, which sits near the bottom right corner.
  const double a = (1.1 + 0.35 * r(2)) * kPi;
  painter.setBrush(ink_);
  // 0.79 is the radius factor of the third ring (0.35 + 0.22 * 2) and 1.23 below that of the
  // fifth, so both discs sit on a ring; change them together with the loop.
  painter.drawEllipse(c + 0.79 * h * QPointF(std::cos(a), std::sin(a)), 0.08 * h, 0.08 * h);
  painter.setBrush(fill(0.55));
  painter.drawEllipse(c + 1.23 * h * QPointF(std::cos(a + 0.6), std::sin(a + 0.6)), 0.045 * h, 0.045 * h);
}

void CoverPainter::shelves(QPainter& painter, const QSizeF& size) const {
  const double w = size.width();
  const double h = size.height();
  const double barWidth = 0.16 * h;
  const double bottom = 0.88 * h;
  for (int k = 0; k < 6; ++k) {
    // The step is 0.22 of the height. On a 300 by 100 cover the bars start at 174, 196 and so on
    // to 284, and the last ends at 300.
    const double left = 0.58 * w + k * (0.06 * h + barWidth);
    const double height = (0.35 + 0.45 * r(k + 5)) * h;
    painter.setBrush(k == 2 ? coverWithAlpha(ink_, 0.85) : fill(0.16 + 0.1 * (k % 3)));
    painter.drawRoundedRect(QRectF(left, bottom - height, barWidth, height), 0.3 * barWidth, 0.3 * barWidth);
  }
  painter.fillRect(QRectF(QPointF(0.54 * w, bottom), QPointF(w, bottom + 1.5)), fill(0.35));
}

void CoverPainter::dots(QPainter& painter, const QSizeF& size) const {
  const double w = size.width();
  const double c = 0.2 * size.height();
  for (int j = 0; j < 4; ++j) {
    for (int k = 0; k < 8; ++k) {
      // Columns count from the right edge, so the fade runs from 1 there down to 0.125 in the
      // eighth column.
      const QPointF centre(w - 0.8 * c - k * c, 0.9 * c + j * c);
      const double b = r(8 * j + k + 9);
      const double fade = 1.0 - k / 8.0;
      double radius;
      if (b > 0.86) {
        radius = 0.26 * c;
        painter.setBrush(coverWithAlpha(ink_, 0.85 * fade));
      } else if (b > 0.55) {
        radius = 0.2 * c;
        painter.setBrush(fill(0.28 * fade));
      } else {
        radius = 0.09 * c;
        painter.setBrush(fill(0.22 * fade));
      }
      painter.drawEllipse(centre, radius, radius);
    }
  }
}

// The seed is hashed from the member, since the parameter has already been moved from; key_ must
// therefore be initialised before seed_.
QuorviCoverArt::QuorviCoverArt(QString key, qreal height, CoverCornerRadii corners, QWidget* parent)
    : QWidget(parent), key_(std::move(key)), height_(height), corners_(corners),
      seed_(CoverPainter::hash(key_)) {
  installPictureAccessibility();
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(std::ceil(height_)));
}

QSize QuorviCoverArt::sizeHint() const { return {200, static_cast<int>(std::ceil(height_))}; }

CoverPainter QuorviCoverArt::coverPainter() const {
  return CoverPainter::forScheme(seed_, widgetColorScheme(*this), layoutDirection() == Qt::RightToLeft);
}

// The clip is set first because the cover fills its whole rectangle; the rounded corners stay
// transparent. The exact height is used here, while the widget's own height is rounded up.
void QuorviCoverArt::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QSizeF area(width(), height_);
  painter.setClipPath(roundedPath(QRectF(QPointF(0, 0), area), corners_));
  coverPainter().paint(painter, area);
}

void QuorviCoverArt::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
