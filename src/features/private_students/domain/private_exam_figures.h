#pragma once

#include "core/database/daos/exams_dao.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace quorvi {

/// How a percentage of a private exam is coloured.
enum class PrivateExamTone { green, primary, error };

/// The figures the exams section shows.
struct PrivateExamFigures {
  PrivateExamFigures() = delete;

  /// score × 100 ÷ max for a result that is not absent, has a score and a
  /// total above 0.
  [[nodiscard]] static std::optional<double> percentOf(const StudentExamResult& result);
  /// The mean of the percentages, when at least two results have one.
  [[nodiscard]] static std::optional<double> averageOf(const std::vector<StudentExamResult>& results);
  /// Rounded half away from zero; "٪" and Eastern digits for "ar", else "%".
  [[nodiscard]] static QString percentText(QStringView languageCode, double value);
  /// "Absent" / "غائب", "—", or score "/" max: a whole score without
  /// decimals, any other with one decimal.
  [[nodiscard]] static QString scoreText(QStringView languageCode, const StudentExamResult& result);
  /// Green from 85, primary from 50, error below.
  [[nodiscard]] static PrivateExamTone toneOf(double percent);
};

}  // namespace quorvi
