#include "features/groups/domain/exams/exam_score_format.h"

#include <cmath>

namespace quorvi {

QString examScoreText(std::optional<double> score) {
  if (!score) return QStringLiteral("—");
  const double whole = std::round(*score);
  // QString::number writes the C locale: Western digits in every language.
  if (whole == *score) return QString::number(whole, 'f', 0);
  // Halves round away from zero (17.25 gives 17.3), not to even.
  return QString::number(std::round(*score * 10.0) / 10.0, 'f', 1);
}

QColor examBandColor(double percent, const QColor& primary) {
  if (percent >= 75) return QColor::fromRgba(0xFF1C9A66);
  if (percent >= 50) return primary;
  return QColor::fromRgba(0xFFD33A3A);
}

}  // namespace quorvi
