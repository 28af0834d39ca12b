/*
 * Declares a small path-drawing interface, its implementation over QPainter, and the set of
 * stateless ornament functions that draw through it. The functions know only the interface, so
 * callers wrap their painter in the adapter first and can then mix ornaments with their own lines
 * on the same canvas. Colours, line width and the unfinished path live in the canvas and carry
 * over from one call to the next.
 */
#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace quorvi {

/// The drawing surface of the ornaments: points, origin at the bottom-left,
/// y upward. A path is built with move/line/curve/close and the shape calls,
/// then filled or stroked (which clears it).
class CertificateCanvas {
public:
  virtual ~CertificateCanvas() = default;
  // Colours and line width are read when the path is finished, not while it is built, and they
  // stay in force until set again.
  virtual void setFillColor(const QColor& color) = 0;
  virtual void setStrokeColor(const QColor& color) = 0;
  virtual void setLineWidth(double width) = 0;
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  virtual void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
  virtual void closePath() = 0;
  // The shape calls add a closed figure to the pending path, so several shapes can share one fill.
  // Rectangles start from their lowest x and y, which is the bottom-left corner on this y-up
  // surface.
  virtual void drawRect(double x, double y, double w, double h) = 0;
  virtual void drawRRect(double x, double y, double w, double h, double rx, double ry) = 0;
  // Takes the centre and the two radii, unlike the rectangle calls, which take a corner and a
  // size.
  virtual void drawEllipse(double cx, double cy, double rx, double ry) = 0;
  virtual void fillPath() = 0;
  virtual void strokePath() = 0;
};

/// The canvas over a painter already turned y-up.
class PainterCertificateCanvas final : public CertificateCanvas {
public:
  // Keeps a reference, so the painter must outlive this object. No transform is applied here; the
  // y-up turn has to be in place before anything is drawn.
  explicit PainterCertificateCanvas(QPainter& painter) : painter_(painter) {}
  void setFillColor(const QColor& color) override { fill_ = color; }
  void setStrokeColor(const QColor& color) override { stroke_ = color; }
  void setLineWidth(double width) override { lineWidth_ = width; }
  void moveTo(double x, double y) override { path_.moveTo(x, y); }
  void lineTo(double x, double y) override { path_.lineTo(x, y); }
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
    path_.cubicTo(x1, y1, x2, y2, x3, y3);
  }
  void closePath() override { path_.closeSubpath(); }
  void drawRect(double x, double y, double w, double h) override { path_.addRect(x, y, w, h); }
  // The radii are absolute lengths, not percentages of the sides.
  void drawRRect(double x, double y, double w, double h, double rx, double ry) override {
    path_.addRoundedRect(x, y, w, h, rx, ry);
  }
  void drawEllipse(double cx, double cy, double rx, double ry) override {
    path_.addEllipse(QPointF(cx, cy), rx, ry);
  }
  void fillPath() override;
  void strokePath() override;

private:
  QPainter& painter_;
  // The figures gathered since the last fill or stroke; both replace it with an empty path.
  QPainterPath path_;
  QColor fill_ = Qt::black;
  QColor stroke_ = Qt::black;
  // Measured in the painter's logical units, so it scales with the painter's transform.
  double lineWidth_ = 1;
};

/// Stars, medals, laurels, ribbons, bands and corner flourishes, drawn as
/// vector paths.
class CertificateOrnaments final {
public:
  CertificateOrnaments() = delete;

  static void star5(CertificateCanvas& c, const QColor& color, double cx, double cy, double outerRadius,
                    double rotation = 0);
  // Only builds the outline. Unlike the other ornaments, it needs a fillPath or strokePath from
  // the caller, or the star joins whatever is drawn next.
  static void starPath(CertificateCanvas& c, int points, double cx, double cy, double innerRadius,
                       double outerRadius, double rotation);
  static void medal(CertificateCanvas& c, const QColor& face, const QColor& ribbon, const QColor& metal, double cx,
                    double cy, double r);
  static void laurel(CertificateCanvas& c, const QColor& color, double cx, double cy, double r);
  static void leaf(CertificateCanvas& c, const QColor& color, double direction, double length, double x, double y);
  static void medallion(CertificateCanvas& c, const QColor& color, double cx, double cy, double r);
  // The rails and stars are centred on y, with the rails 8.5 above and below it, so the band needs
  // at least that much room on both sides. Draws nothing when the margins use up the width.
  static void geometricBand(CertificateCanvas& c, const QColor& color, double margin, double spacing,
                            double bandWidth, double y);
  // Height comes before width here.
  static void ribbon(CertificateCanvas& c, const QColor& band, double cx, double cy, double h, double w);
  static void starArc(CertificateCanvas& c, const QColor& first, const QColor& second, double baseY, double cx,
                      double rise, double width);
  static void taperedRule(CertificateCanvas& c, const QColor& color, double cx, double t, double length, double y,
                          bool withDiamond = true);
  static void corners(CertificateCanvas& c, const QColor& color, double pageHeight, double inset, double size,
                      double pageWidth);
  // (x, y) is the outer corner itself, and s is the arm length that the other measures are derived
  // from.
  static void cornerFlourish(CertificateCanvas& c, const QColor& color, double s, double x, double y,
                             bool flipX = false, bool flipY = false);
};

}  // namespace quorvi
