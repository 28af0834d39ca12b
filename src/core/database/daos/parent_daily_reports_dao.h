#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/parent_report_tables.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// Stored parent daily reports (`parent_daily_report_snapshots`, the whole
/// report as opaque JSON beside the columns it is found by) and the attempts
/// to deliver them (`parent_report_delivery_attempts`). The lifecycle rules
/// belong to the reports engine, which opens the transaction of a save.
/// Every operation is one statement; nothing is caught.
class ParentDailyReportsDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  [[nodiscard]] const ParentDailyReportSnapshotsTable& parentDailyReportSnapshots() const;
  [[nodiscard]] const ParentReportDeliveryAttemptsTable& parentReportDeliveryAttempts() const;

  /// A plain insert: a stored id or (logical id, revision) pair fails.
  qint64 insertSnapshot(const ParentDailyReportSnapshotsCompanion& snapshot);
  /// Overwrites every column but the id of the stored row with that id;
  /// false (nothing written) when there is none.
  bool replaceSnapshot(const ParentDailyReportSnapshotRow& snapshot);
  [[nodiscard]] std::optional<ParentDailyReportSnapshotRow> getSnapshot(const QString& reportId);
  /// The row only while its lifecycle is "draft".
  [[nodiscard]] std::optional<ParentDailyReportSnapshotRow> getDraft(const QString& reportId);
  /// The 20 latest saved, by update time and then revision.
  [[nodiscard]] std::vector<ParentDailyReportSnapshotRow> getRecent();
  /// The students of the group with a report dated in [start, end] (whole
  /// seconds, both ends included) that has an attempt other than "failed".
  [[nodiscard]] QSet<QString> getDeliveredStudentIds(const QString& groupId, const QDateTime& start,
                                                     const QDateTime& end);

  /// A plain insert; an absent id gets a new UUID version 4.
  qint64 insertDeliveryAttempt(const ParentReportDeliveryAttemptsCompanion& attempt);
};

}  // namespace quorvi
