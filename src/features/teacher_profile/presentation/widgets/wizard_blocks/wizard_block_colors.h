#pragma once

#include <QColor>

namespace quorvi::wizard_blocks {

/// `from` moved a fraction `t` towards `to`, alpha included: the animated
/// looks of the chips, tiles and step nodes.
[[nodiscard]] inline QColor mixColor(const QColor& from, const QColor& to, double t) {
  const auto at = [t](float a, float b) { return float(a + (b - a) * t); };
  return QColor::fromRgbF(at(from.redF(), to.redF()), at(from.greenF(), to.greenF()),
                          at(from.blueF(), to.blueF()), at(from.alphaF(), to.alphaF()));
}

}  // namespace quorvi::wizard_blocks
