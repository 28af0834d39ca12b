#pragma once

#include "core/database/daos/exams_dao.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The Arabic value texts of a daily report, in every language: the level
/// labels, the exams line and the monthly dues line.
class DailyFollowUpReportTextRenderer final {
public:
  DailyFollowUpReportTextRenderer() = delete;

  /// The report label of the stored name; "غير مسجل" for none or an unknown name.
  [[nodiscard]] static QString memorization(const std::optional<QString>& storedName);
  [[nodiscard]] static QString interaction(const std::optional<QString>& storedName);
  [[nodiscard]] static QString homework(const std::optional<QString>& storedName);
  /// "name: score/max" per exam in name order, joined with "، ".
  [[nodiscard]] static QString exams(const std::vector<ExamData>& exams, const std::vector<StudentExamResult>& results);
  /// The amount in Arabic currency form; "لا يوجد مستحقات" for 0 or less.
  [[nodiscard]] static QString monthlyDues(double amount, const QString& currency);
  /// A whole value without a point, else the shortest text that reads back the same.
  [[nodiscard]] static QString number(double value);
};

}  // namespace quorvi
