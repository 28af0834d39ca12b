#pragma once

#include "core/database/tables/exam_tables.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

struct ExamScoreItem {
  QString studentName;
  std::optional<double> score;
  bool isAbsent = false;
  friend bool operator==(const ExamScoreItem&, const ExamScoreItem&) = default;
};

/// The latest exam of a window (none when it has none) and its scores.
struct ExamsReportData {
  std::optional<ExamData> exam;
  std::vector<ExamScoreItem> scores;
  friend bool operator==(const ExamsReportData&, const ExamsReportData&) = default;
};

}  // namespace quorvi
