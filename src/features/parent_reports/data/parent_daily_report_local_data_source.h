#pragma once

#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_report_delivery_attempt.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class AppDatabase;
struct ParentDailyReportSnapshotRow;

/// Maps parent reports to their revision rows and back. A row is read from
/// its snapshot document alone; the other columns only find and order rows.
/// Errors (a database error, an unreadable document) pass to the caller.
class ParentDailyReportLocalDataSource {
public:
  explicit ParentDailyReportLocalDataSource(AppDatabase& database) : database_(database) {}

  [[nodiscard]] std::optional<ParentDailyReport> getById(const QString& id);
  /// Only while the row's lifecycle is "draft".
  [[nodiscard]] std::optional<ParentDailyReport> getDraft(const QString& id);
  /// The 20 latest updated rows (ties: higher revision first); one
  /// unreadable row fails the whole read.
  [[nodiscard]] std::vector<ParentDailyReport> getRecent();
  /// Inserts or rewrites the report's row in one transaction; a stored row
  /// that is already published is never touched (std::logic_error).
  void replaceMutable(const ParentDailyReport& report);
  void recordDeliveryAttempt(const ParentReportDeliveryAttempt& attempt);

  /// The row written for a report (the snapshot as compact JSON).
  [[nodiscard]] static ParentDailyReportSnapshotRow rowOf(const ParentDailyReport& report);
  /// Throws for a document that cannot be read.
  [[nodiscard]] static ParentDailyReport decode(const ParentDailyReportSnapshotRow& row);

private:
  AppDatabase& database_;
};

}  // namespace quorvi
