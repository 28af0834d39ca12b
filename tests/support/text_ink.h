#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <optional>

namespace quorvi::testing {

/// `widget` drawn as on screen, over `background`. On screen a widget's
/// painter takes the layout direction (the application's, which is the
/// widget's in each language), so a plain AlignLeft or AlignRight is mirrored
/// in Arabic; QWidget::grab() and render() alone paint with
/// Qt::LayoutDirectionAuto and mirror nothing.
[[nodiscard]] inline QImage renderAsOnScreen(QWidget& widget, const QColor& background = Qt::white) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter painter(&image);
  painter.setLayoutDirection(widget.layoutDirection());
  widget.render(&painter);
  return image;
}

/// The columns that hold ink within `box` of `image`: pixels that differ
/// from the box's most common colour (its background) by more than
/// `threshold` in some channel. None when the box holds no ink.
struct InkColumns {
  int left = 0;
  int right = 0;
};

[[nodiscard]] inline std::optional<InkColumns> inkColumns(const QImage& image, const QRect& box, int threshold = 60) {
  const QRect area = box.intersected(image.rect());
  if (area.isEmpty()) return std::nullopt;
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  }
  const auto differs = [&](QRgb c) {
    return std::abs(qRed(c) - qRed(background)) > threshold || std::abs(qGreen(c) - qGreen(background)) > threshold ||
           std::abs(qBlue(c) - qBlue(background)) > threshold;
  };
  std::optional<InkColumns> ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!differs(image.pixel(x, y))) continue;
      if (!ink) ink = InkColumns{x, x};
      ink->left = std::min(ink->left, x);
      ink->right = std::max(ink->right, x);
    }
  }
  return ink;
}

/// How far the ink in `box` starts from the box's start edge: from its right
/// edge in right-to-left, from its left edge otherwise. -1 without ink.
[[nodiscard]] inline int inkGapFromStart(const QImage& image, const QRect& box, bool rightToLeft) {
  const std::optional<InkColumns> ink = inkColumns(image, box);
  if (!ink) return -1;
  return rightToLeft ? box.right() - ink->right : ink->left - box.left();
}

/// The same from the box's end edge.
[[nodiscard]] inline int inkGapFromEnd(const QImage& image, const QRect& box, bool rightToLeft) {
  return inkGapFromStart(image, box, !rightToLeft);
}

}  // namespace quorvi::testing
