#pragma once

#include <QColor>
#include <QSizeF>
#include <Qt>

class QPainter;

namespace quorvi {

/// The faint line-art background of ink panels and timeline cards:
/// concentric rings just above the top edge near the trailing corner, an
/// accent arc on one of them and, when asked, a dot grid in the bottom corner
/// on the leading side. Placed by hand for right to left.
class QuorviLineArtPainter final {
public:
  QuorviLineArtPainter(QColor lineColor, QColor accentColor, Qt::LayoutDirection direction,
                       bool showDots)
      : lineColor_(lineColor), accentColor_(accentColor), direction_(direction), showDots_(showDots) {}

  void paint(QPainter& painter, const QSizeF& size) const;
  [[nodiscard]] bool shouldRepaint(const QuorviLineArtPainter& old) const;

private:
  QColor lineColor_;
  QColor accentColor_;
  Qt::LayoutDirection direction_;
  bool showDots_;
};

}  // namespace quorvi
