/*
 * Builds the certificate ornaments as vector paths on a y-up canvas and carries out the canvas's
 * two finishing calls over QPainter. An ornament function adds points or shapes to the canvas's
 * one pending path, then fills or strokes it, which empties the path for the next shape. Later
 * shapes cover earlier ones, so the order of the fills inside a function is part of the drawing.
 * Colours and line width stay set on the canvas afterwards, so the functions set what they need
 * before they draw.
 */
#include "features/certificates/data/templates/certificate_ornaments.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace quorvi {

namespace {
constexpr double kOrnamentPi = std::numbers::pi;
}  // namespace

// Starts a fresh path after filling; otherwise the next shape would paint this one again in its
// own colour. The current point goes with it, so a new outline has to begin with moveTo.
void PainterCertificateCanvas::fillPath() {
  painter_.fillPath(path_, fill_);
  path_ = QPainterPath();
}

// The mitre join keeps star tips and frame corners sharp, where QPen's default join would cut them
// off. The pen is rebuilt from the current colour and width at this moment, so both must be set
// before the call.
void PainterCertificateCanvas::strokePath() {
  QPen pen(stroke_, lineWidth_);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.strokePath(path_, pen);
  path_ = QPainterPath();
}

// Walks 2n corners, half a step of pi/n apart, switching between the outer and inner radius. For n
// = 5 the corners lie 36 degrees apart. With rotation 0 the first tip points straight up, and a
// positive rotation turns the star counter-clockwise. The path is left pending, so the caller
// picks fill or stroke.
void CertificateOrnaments::starPath(CertificateCanvas& c, int n, double cx, double cy, double inner, double outer,
                                    double rotation) {
  for (int k = 0; k < 2 * n; ++k) {
    const double angle = rotation + kOrnamentPi / 2 + k * kOrnamentPi / n;
    const double radius = k % 2 == 0 ? outer : inner;
    const double x = cx + radius * std::cos(angle);
    const double y = cy + radius * std::sin(angle);
    if (k == 0) c.moveTo(x, y);
    else c.lineTo(x, y);
  }
  c.closePath();
}

void CertificateOrnaments::star5(CertificateCanvas& c, const QColor& color, double cx, double cy, double outer,
                                 double rotation) {
  c.setFillColor(color);
  starPath(c, 5, cx, cy, 0.42 * outer, outer, rotation);
  c.fillPath();
}

// Painted from back to front: ribbon tails, toothed metal disc, face, ring. The tails start inside
// the disc, which hides their upper ends, and they reach down to cy - 1.5r, so the drawing needs
// more room below the centre than above it.
void CertificateOrnaments::medal(CertificateCanvas& c, const QColor& face, const QColor& ribbon, const QColor& metal,
                                 double cx, double cy, double r) {
  c.setFillColor(ribbon);
  for (const double s : {-1.0, 1.0}) {
    c.moveTo(cx + s * 0.52 * r, cy);
    c.lineTo(cx + s * 0.94 * r, cy - 1.5 * r);
    c.lineTo(cx + s * 0.6964 * r, cy - 1.23 * r);
    c.lineTo(cx + s * 0.1 * r, cy - 0.75 * r);
    c.closePath();
    c.fillPath();
  }
  c.setFillColor(metal);
  // 56 corners at steps of pi/28 make one full turn, alternating between r and 0.93r, which gives
  // 28 teeth.
  for (int k = 0; k < 56; ++k) {
    const double angle = k * kOrnamentPi / 28;
    const double radius = k % 2 == 0 ? r : 0.93 * r;
    const double x = cx + radius * std::cos(angle);
    const double y = cy + radius * std::sin(angle);
    if (k == 0) c.moveTo(x, y);
    else c.lineTo(x, y);
  }
  c.closePath();
  c.fillPath();
  c.setFillColor(face);
  c.drawEllipse(cx, cy, 0.82 * r, 0.82 * r);
  c.fillPath();
  c.setStrokeColor(metal);
  c.setLineWidth(0.045 * r);
  c.drawEllipse(cx, cy, 0.7 * r, 0.7 * r);
  c.strokePath();
}

// Two mirrored branches of seven leaves on the lower half of the circle. The right one runs from
// about -32 degrees (f = 0.18) to -86 degrees (f = 0.48), so the branches nearly meet at the
// bottom. Leaves shrink from 0.3r to 0.2r on the way down.
void CertificateOrnaments::laurel(CertificateCanvas& c, const QColor& color, double cx, double cy, double r) {
  for (const double s : {-1.0, 1.0}) {
    for (int j = 0; j <= 6; ++j) {
      const double t = j / 6.0;
      const double f = 0.18 + 0.3 * t;
      const double theta = s > 0 ? -f * kOrnamentPi : kOrnamentPi + f * kOrnamentPi;
      const double bx = cx + r * std::cos(theta);
      const double by = cy + r * std::sin(theta);
      leaf(c, color, theta + s * 0.42 * kOrnamentPi, (0.3 - 0.1 * t) * r, bx, by);
    }
  }
}

// Two cubic curves run from the base (x, y) to the tip and back, with control points on either
// side of the axis. P gives a point at a fraction of the length along phi, and n is the unit
// normal to it. The curves stay inside their control points, so the leaf is narrower than 2w.
void CertificateOrnaments::leaf(CertificateCanvas& c, const QColor& color, double phi, double length, double x,
                                double y) {
  const auto P = [&](double k) { return QPointF(x + k * length * std::cos(phi), y + k * length * std::sin(phi)); };
  const QPointF n(-std::sin(phi), std::cos(phi));
  const double w = 0.42 * length;
  const QPointF a1 = P(0.35) + w * n, a2 = P(0.75) + 0.6 * w * n, tip = P(1);
  const QPointF b1 = P(0.75) - 0.6 * w * n, b2 = P(0.35) - w * n;
  c.setFillColor(color);
  c.moveTo(x, y);
  c.curveTo(a1.x(), a1.y(), a2.x(), a2.y(), tip.x(), tip.y());
  c.curveTo(b1.x(), b1.y(), b2.x(), b2.y(), x, y);
  c.closePath();
  c.fillPath();
}

void CertificateOrnaments::medallion(CertificateCanvas& c, const QColor& color, double cx, double cy, double r) {
  c.setStrokeColor(color);
  c.setLineWidth(0.6);
  c.drawEllipse(cx, cy, r, r);
  c.strokePath();
  c.drawEllipse(cx, cy, 0.78 * r, 0.78 * r);
  c.strokePath();
  // Circles of radius 0.1r centred at 0.89r reach from 0.79r to 0.99r, so they fit between the two
  // rings without crossing them.
  for (int k = 0; k < 16; ++k) {
    const double angle = 2 * kOrnamentPi * k / 16;
    c.drawEllipse(cx + 0.89 * r * std::cos(angle), cy + 0.89 * r * std::sin(angle), 0.1 * r, 0.1 * r);
    c.setLineWidth(0.6);
    c.strokePath();
  }
}

void CertificateOrnaments::geometricBand(CertificateCanvas& c, const QColor& color, double m, double s,
                                         double bandWidth, double y) {
  const double usable = bandWidth - 2 * m;
  if (usable <= 0) return;
  // The count is rounded down and the step then stretched, so the stars end exactly on both
  // margins. A usable width of 261 mm with a spacing of 15 mm gives 17.4, so 17 steps of about
  // 15.35 mm and 18 stars. The spacing must be above zero because it divides here.
  int n = static_cast<int>(std::floor(usable / s));
  if (n < 2) n = 2;
  c.setStrokeColor(color);
  c.setLineWidth(0.48);
  c.moveTo(m, y + 8.5);
  c.lineTo(bandWidth - m, y + 8.5);
  c.strokePath();
  c.moveTo(m, y - 8.5);
  c.lineTo(bandWidth - m, y - 8.5);
  c.strokePath();
  const double step = usable / n;
  for (int k = 0; k <= n; ++k) {
    const double x = m + k * step;
    c.setLineWidth(0.6);
    // The turn of pi/8 puts notches, not tips, at the top, bottom and sides, so neighbouring stars
    // face the diamonds with a notch.
    starPath(c, 8, x, y, 2.9766, 5.5, kOrnamentPi / 8);
    c.strokePath();
    // Diamonds sit halfway between two stars, so there is one fewer of them than stars.
    if (k < n) {
      const double dx = x + step / 2;
      c.moveTo(dx, y + 2.31);
      c.lineTo(dx + 2.31, y);
      c.lineTo(dx, y - 2.31);
      c.lineTo(dx - 2.31, y);
      c.closePath();
      c.strokePath();
    }
  }
}

// The notched tails reach 0.55h past both ends of the band, so the whole ribbon is w + 1.1h wide.
// Their colour is fixed here; only the band takes the caller's.
void CertificateOrnaments::ribbon(CertificateCanvas& c, const QColor& band, double cx, double cy, double h, double w) {
  c.setFillColor(QColor(0x1F, 0x7C, 0x76));
  for (const double s : {-1.0, 1.0}) {
    const double edge = cx + s * w / 2;
    c.moveTo(edge, cy + h / 2);
    c.lineTo(edge + s * 0.55 * h, cy + h / 2);
    c.lineTo(edge + s * 0.2475 * h, cy);
    c.lineTo(edge + s * 0.55 * h, cy - h / 2);
    c.lineTo(edge, cy - h / 2);
    c.closePath();
    c.fillPath();
  }
  c.setFillColor(band);
  c.drawRect(cx - w / 2, cy - h / 2, w, h);
  c.fillPath();
}

void CertificateOrnaments::starArc(CertificateCanvas& c, const QColor& first, const QColor& second, double baseY,
                                   double cx, double rise, double width) {
  for (int k = 0; k <= 8; ++k) {
    const double t = k / 8.0;
    // u runs from -1 to 1, so the height follows a parabola: baseY at both ends and baseY + rise
    // in the middle. The outer radius grows from 4.2 at the ends to 7 in the middle.
    const double u = 2 * t - 1;
    const double x = cx - width / 2 + t * width;
    const double y = baseY + (1 - u * u) * rise;
    const double outer = 7 * (0.6 + 0.4 * (1 - std::abs(u)));
    star5(c, k % 2 == 0 ? first : second, x, y, outer, 0.6 * t);
  }
}

// A flat hexagon: full thickness t over the middle 30 percent of the length, tapering to a point
// at both ends.
void CertificateOrnaments::taperedRule(CertificateCanvas& c, const QColor& color, double cx, double t, double L,
                                       double y, bool withDiamond) {
  c.setFillColor(color);
  c.moveTo(cx - L / 2, y);
  c.lineTo(cx - 0.15 * L, y + t / 2);
  c.lineTo(cx + 0.15 * L, y + t / 2);
  c.lineTo(cx + L / 2, y);
  c.lineTo(cx + 0.15 * L, y - t / 2);
  c.lineTo(cx - 0.15 * L, y - t / 2);
  c.closePath();
  c.fillPath();
  // The rule is filled before the diamond is begun. In one shared path, the default odd-even rule
  // would leave a hole where the two overlap.
  if (withDiamond) {
    const double d = 2.6 * t;
    c.moveTo(cx, y + d);
    c.lineTo(cx + d, y);
    c.lineTo(cx, y - d);
    c.lineTo(cx - d, y);
    c.closePath();
    c.fillPath();
  }
}

// The flips turn the flourishes so that their arms run inward from the four inset corners. The
// page height comes first and the width last in the parameter list, which is easy to swap.
void CertificateOrnaments::corners(CertificateCanvas& c, const QColor& color, double H, double i, double s,
                                   double W) {
  cornerFlourish(c, color, s, i, H - i, false, true);
  cornerFlourish(c, color, s, W - i, H - i, true, true);
  cornerFlourish(c, color, s, i, i);
  cornerFlourish(c, color, s, W - i, i, true, false);
}

// Unflipped, this is a bottom-left corner with arms running up and to the right. The diamond is
// centred on the inner angle at 0.22s and spans 0.12s to 0.32s, so it stays clear of the outer
// lines.
void CertificateOrnaments::cornerFlourish(CertificateCanvas& c, const QColor& color, double s, double x, double y,
                                          bool flipX, bool flipY) {
  const double dx = flipX ? -1 : 1;
  const double dy = flipY ? -1 : 1;
  const double a = 0.22 * s, b = 0.78 * s, d = 0.1 * s;
  c.setStrokeColor(color);
  c.setLineWidth(1);
  c.moveTo(x, y + dy * s);
  c.lineTo(x, y);
  c.lineTo(x + dx * s, y);
  c.strokePath();
  c.setLineWidth(0.5);
  c.moveTo(x + dx * a, y + dy * b);
  c.lineTo(x + dx * a, y + dy * a);
  c.lineTo(x + dx * b, y + dy * a);
  c.strokePath();
  c.setFillColor(color);
  c.moveTo(x + dx * a, y + dy * (a + d));
  c.lineTo(x + dx * (a + d), y + dy * a);
  c.lineTo(x + dx * a, y + dy * (a - d));
  c.lineTo(x + dx * (a - d), y + dy * a);
  c.closePath();
  c.fillPath();
}

}  // namespace quorvi
