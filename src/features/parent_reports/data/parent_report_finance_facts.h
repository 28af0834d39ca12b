#pragma once

#include "core/database/tables/student_tables.h"
#include "core/error/result.h"
#include "features/parent_reports/domain/parent_report_snapshots.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

class GetStudentFinance;
class GetStudentSessionCycleHistory;

/// The money facts of one report, read from the finance engine's own
/// figures; no balance is computed here. Lessons billed by session cycles
/// ("specific_sessions") take the current cycle of the report's series;
/// everything else takes the student's open dues up to the report's month.
class ParentReportFinanceFacts final {
public:
  struct Dependencies {
    GetStudentFinance* studentFinance = nullptr;
    GetStudentSessionCycleHistory* cycleHistory = nullptr;
  };
  explicit ParentReportFinanceFacts(Dependencies deps);

  /// The report's finance snapshot, none when nothing is open. Fails with
  /// "Finance obligation projection scope/currency mismatch" or "Session-cycle
  /// finance projection scope mismatch" when the engine's data disagree with
  /// the report; a failure of a finance use case comes back unchanged.
  /// Reading the dues first brings the student's current monthly dues up to date.
  [[nodiscard]] Result<std::optional<ParentReportFinanceSnapshot>> finance(
      const StudentData& student, const std::optional<StudentGroupData>& group, const QDateTime& reportDate) const;

  /// The session-cycle family alone, for the report's currency and source.
  [[nodiscard]] Result<std::optional<ParentReportFinanceSnapshot>> cycleFinance(
      const QString& currency, const std::optional<StudentGroupData>& group, const QString& sourceId,
      const StudentData& student) const;

private:
  Dependencies deps_;
};

}  // namespace quorvi
