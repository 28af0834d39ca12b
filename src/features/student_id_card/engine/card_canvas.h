#pragma once

#include "features/student_id_card/engine/card_content.h"
#include "features/student_id_card/engine/card_scene.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace quorvi {

/// An ID-1 card in millimetres; portrait designs turn it.
inline constexpr double kCardLongMm = 85.6;
inline constexpr double kCardShortMm = 53.98;

/// Colour helpers of the card designs; colours are opaque ARGB.
struct CardColors {
  /// Each of red, green and blue moved from `a` toward `b` by `t`, rounded,
  /// opaque whatever the alphas.
  [[nodiscard]] static quint32 mix(quint32 a, quint32 b, double t);
  /// t >= 0 mixes toward white, t < 0 toward black by -t.
  [[nodiscard]] static quint32 shade(quint32 color, double t);
  /// "#RRGGBB" in upper case.
  [[nodiscard]] static QString hex(quint32 color);
};

/// The colours of one card, from its accent.
struct CardStyle {
  explicit CardStyle(quint32 accentColor = 0xFF2251C7);
  quint32 accent;
  /// 42 % toward black.
  quint32 dark;
  /// 90 % toward white.
  quint32 tint;
  friend bool operator==(const CardStyle&, const CardStyle&) = default;
};

/// A number as the card art writes it: whole numbers bare, others with one
/// decimal ("18", "-40", "539.8").
[[nodiscard]] QString cardArtNumber(double value);

/// Generators of decorative SVG fragments, in art units (10 per millimetre).
struct CardArt {
  /// count + 1 dots along the cubic curve x0 y0 x1 y1 x2 y2 x3 y3.
  [[nodiscard]] static QString dottedCubic(const std::array<double, 8>& points, const QString& color, int count,
                                           double radius);
  /// One path of dashes from (x1, y1) to (x2, y2).
  [[nodiscard]] static QString dashLine(const QString& color, double dash, double gap, double width, double x1,
                                        double x2, double y1, double y2);
  /// `count` white dots over a band 856 units wide and `height` high; the
  /// same seed always gives the same sky.
  [[nodiscard]] static QString stars(int count, unsigned seed, double height);
};

struct CardBoxOptions {
  std::optional<quint32> color;
  std::optional<CardGradient> gradient;
  double radius = 0;
  bool circle = false;
  std::optional<quint32> borderColor;
  double borderWidth = 0;
  double rotationDeg = 0;
};

struct CardTextOptions {
  std::optional<double> minPt;
  CardWeight weight = CardWeight::regular;
  quint32 color = 0xFF0F172A;
  CardAlign align = CardAlign::right;
  CardVAlign vAlign = CardVAlign::top;
  int maxLines = 1;
  bool ltr = false;
  double rotationDeg = 0;
};

struct CardImageOptions {
  bool circle = false;
  bool contain = false;
  double rotationDeg = 0;
};

struct CardPortraitOptions {
  bool circle = false;
  double radius = 0;
  std::optional<quint32> ringColor;
  double ringWidth = 0;
  double rotationDeg = 0;
};

/// The drawing surface of one design side, in millimetres: each primitive
/// appends scene nodes with the defaults every design shares. It measures
/// nothing and touches no image.
class CardCanvas {
public:
  CardCanvas(double widthMm, double heightMm) : widthMm_(widthMm), heightMm_(heightMm) {}

  [[nodiscard]] double widthMm() const { return widthMm_; }
  [[nodiscard]] double heightMm() const { return heightMm_; }
  [[nodiscard]] quint32 background() const { return background_; }
  [[nodiscard]] const std::vector<CardNode>& nodes() const { return nodes_; }

  void box(double x, double y, double w, double h, const CardBoxOptions& options = {});
  /// Nothing for a missing or blank text; the text is trimmed and sizes are
  /// at least 6 pt.
  void text(const std::optional<QString>& text, double x, double y, double w, double h, double sizePt,
            const CardTextOptions& options = {});
  void image(CardImageSlot slot, quint32 background, double x, double y, double w, double h, double radius,
             const CardImageOptions& options = {});
  void qr(const QString& data, quint32 color, double x, double y, double size);
  void barcode(const QString& data, double x, double y, double w, double h, quint32 color = 0xFF0F172A,
               double rotationDeg = 0);
  /// `body` wrapped in an svg document of w × 10 by h × 10 units.
  void art(const QString& body, double x, double y, double w, double h, bool flipWhenMirrored = true);
  /// The student's photo, or a placeholder with the initials, optionally in a ring.
  void portrait(const CardContent& content, quint32 initialsColor, quint32 background, double x, double y, double w,
                double h, const CardPortraitOptions& options = {});
  /// A square tile with the logo picture, or a drawn mortarboard mark.
  void logo(const CardContent& content, quint32 boxColor, quint32 markColor, double x, double y, double size,
            std::optional<double> radius = std::nullopt);

  /// The scene as drawn (right to left), or its mirror image when `rtl` is false.
  [[nodiscard]] CardScene build(bool rtl) const;

private:
  double widthMm_;
  double heightMm_;
  quint32 background_ = 0xFFFFFFFF;
  std::vector<CardNode> nodes_;
};

}  // namespace quorvi
