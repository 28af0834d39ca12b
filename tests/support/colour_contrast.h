#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace quorvi::testing {

/// `over` painted with its own opacity on the opaque `base`, as one colour.
inline QColor flattenedOver(const QColor& over, const QColor& base) {
  const double a = over.alphaF();
  return QColor::fromRgbF(float(base.redF() + (over.redF() - base.redF()) * a),
                          float(base.greenF() + (over.greenF() - base.greenF()) * a),
                          float(base.blueF() + (over.blueF() - base.blueF()) * a));
}

/// The relative luminance of an opaque colour (sRGB, as WCAG defines it).
inline double relativeLuminance(const QColor& c) {
  const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

/// The WCAG contrast ratio of two opaque colours, from 1 to 21.
inline double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quorvi::testing
