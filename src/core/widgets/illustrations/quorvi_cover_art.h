#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <cstdint>

class QPainter;

namespace quorvi {

/// The corner radii that clip a cover (physical corners).
struct CoverCornerRadii {
  qreal topLeft = 0;
  qreal topRight = 0;
  qreal bottomRight = 0;
  qreal bottomLeft = 0;

  friend bool operator==(const CoverCornerRadii&, const CoverCornerRadii&) = default;
};

/// The four cover patterns, in the order of the seed's remainder by four.
enum class CoverPattern { hills, orbit, shelves, dots };

/// Paints one procedural cover: a tinted background and a pattern chosen and
/// varied by the seed, mirrored left to right for right-to-left layouts.
class CoverPainter final {
public:
  CoverPainter(std::int64_t seed, QColor primary, QColor background, QColor ink, bool mirrored)
      : seed_(seed), primary_(primary), background_(background), ink_(ink), mirrored_(mirrored) {}

  /// The colours of a cover in a scheme: primary, the tinted background and
  /// the strong highlight colour.
  [[nodiscard]] static CoverPainter forScheme(std::int64_t seed, const AppColorScheme& scheme,
                                              bool mirrored);

  /// The seed of a key: FNV-1a over its UTF-16 code units, kept to 31 bits.
  [[nodiscard]] static std::int64_t hash(const QString& key);

  [[nodiscard]] std::int64_t seed() const { return seed_; }
  [[nodiscard]] CoverPattern pattern() const { return static_cast<CoverPattern>(seed_ % 4); }
  [[nodiscard]] QColor background() const { return background_; }
  [[nodiscard]] QColor ink() const { return ink_; }
  /// The i-th pseudo-random value of the seed, in [0, 0.999].
  [[nodiscard]] double r(int i) const;

  void paint(QPainter& painter, const QSizeF& size) const;
  [[nodiscard]] bool shouldRepaint(const CoverPainter& old) const;

private:
  [[nodiscard]] QColor fill(double alpha) const;
  void hills(QPainter& painter, const QSizeF& size) const;
  void orbit(QPainter& painter, const QSizeF& size) const;
  void shelves(QPainter& painter, const QSizeF& size) const;
  void dots(QPainter& painter, const QSizeF& size) const;

  std::int64_t seed_;
  QColor primary_;
  QColor background_;
  QColor ink_;
  bool mirrored_;
};

/// The decorative cover at the top of a group card: the same key always
/// gives the same art. As wide as its parent allows, `height` high, clipped
/// to the corner radii.
class QuorviCoverArt final : public QWidget {
  Q_OBJECT

public:
  QuorviCoverArt(QString key, qreal height, CoverCornerRadii corners = {},
                 QWidget* parent = nullptr);

  [[nodiscard]] const QString& key() const { return key_; }
  /// The painter for the current theme and direction.
  [[nodiscard]] CoverPainter coverPainter() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString key_;
  qreal height_;
  CoverCornerRadii corners_;
  std::int64_t seed_;
};

}  // namespace quorvi
