/*
 * Turns exam results into a percentage, an average, display texts and a colour tone. percentOf
 * decides whether a result has a percentage at all, and averageOf builds on it. percentText and
 * toneOf take a plain number and do no checks of their own.
 */
#include "features/private_students/domain/private_exam_figures.h"

#include "core/utils/arabic_numerals.h"

#include <cmath>

namespace quorvi {

std::optional<double> PrivateExamFigures::percentOf(const StudentExamResult& result) {
  if (result.score.isAbsent || !result.score.score || result.exam.maxScore <= 0) return std::nullopt;
  return *result.score.score * 100.0 / double(result.exam.maxScore);
}

std::optional<double> PrivateExamFigures::averageOf(const std::vector<StudentExamResult>& results) {
  double sum = 0;
  int count = 0;
  for (const auto& r : results) {
    // The average counts only exams with a total of at least 1.
    if (r.exam.maxScore < 1) continue;
    // Absent and unscored results leave both sum and count alone, so they do not pull the mean
    // down as zeros would.
    if (const auto p = percentOf(r)) {
      sum += *p;
      ++count;
    }
  }
  if (count < 2) return std::nullopt;
  return sum / count;
}

QString PrivateExamFigures::percentText(QStringView languageCode, double value) {
  const QString digits = QString::number(std::lround(value));
  if (languageCode == u"ar") return ArabicNumerals::toArabic(digits) + u'٪';
  return digits + u'%';
}

QString PrivateExamFigures::scoreText(QStringView languageCode, const StudentExamResult& result) {
  const bool en = languageCode == u"en";
  if (result.score.isAbsent) return en ? QStringLiteral("Absent") : QStringLiteral("غائب");
  if (!result.score.score) return QStringLiteral("—");
  const double s = *result.score.score;
  // 7.0 of 10 reads 7/10 and 7.5 of 10 reads 7.5/10.
  const QString score = std::floor(s) == s ? QString::number(qint64(s)) : QString::number(s, 'f', 1);
  return ArabicNumerals::localize(score + u'/' + QString::number(result.exam.maxScore), en ? u"en" : u"ar");
}

PrivateExamTone PrivateExamFigures::toneOf(double percent) {
  // Both limits are inclusive: 17 of 20 is 85 and green, 10 of 20 is 50 and primary.
  if (percent >= 85) return PrivateExamTone::green;
  if (percent >= 50) return PrivateExamTone::primary;
  return PrivateExamTone::error;
}

}  // namespace quorvi
