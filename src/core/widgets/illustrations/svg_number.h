#pragma once

#include <QLocale>
#include <QString>

namespace quorvi {

/// A number as SVG text: plain decimal notation, the shortest form that reads
/// back as the same value ("40", "13.125", "-2").
[[nodiscard]] inline QString svgNumber(double value) {
  if (value == 0) return QStringLiteral("0");
  QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
  return text;
}

}  // namespace quorvi
