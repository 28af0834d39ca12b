#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

#include <functional>

class QSettings;

namespace quorvi {

class DatabaseConnection;

/// The workspace sync adapter of `recurring_schedules`. A slot's teacher,
/// subject and price stay on the device that wrote them.
class RecurringScheduleWorkspaceAdapter final : public WorkspaceSyncAdapter<RecurringScheduleData> {
public:
  /// `settings` gives the teacher id a pulled new schedule takes.
  RecurringScheduleWorkspaceAdapter(DatabaseConnection& db, const QSettings& settings,
                                    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("recurring_schedules"); }
  /// Deleted and inactive rows included.
  [[nodiscard]] std::optional<RecurringScheduleData> readLocal(const QString& recordId) override;
  [[nodiscard]] std::optional<QString> workspaceIdOf(const RecurringScheduleData& row) const override;
  /// id, workspace_id, student_id, group_id, day_of_week, start_time,
  /// duration_minutes, starts_on, ends_on, is_active, is_deleted,
  /// deleted_at, created_at, in that order; times as UTC texts.
  [[nodiscard]] RemoteRow toRemotePayload(const RecurringScheduleData& row) const override;
  /// Inserts a new schedule (the local teacher, the table's subject, price
  /// and currency) or updates an existing one, which keeps its teacher,
  /// subject, price and currency. Marked synced. Refuses (throws
  /// std::invalid_argument) a row without one owner, a weekday outside
  /// 0-6 or a start time that is not a clock time; "HH:mm:ss" is stored as
  /// "HH:mm".
  void applyRemoteRow(const RemoteRow& row) override;
  void markLocalSynced(const QString& recordId) override;

private:
  DatabaseConnection& db_;
  const QSettings& settings_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
