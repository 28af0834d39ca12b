#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "features/schedule/domain/services/recurring_schedule_writer.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class DatabaseConnection;
class WorkspaceSessionService;
class WorkspaceSessionsSyncService;

/// Every write of `recurring_schedules`: the workspace gate, the workspace
/// and modifier stamps, the DAO, and the outbox row with a sync request.
class RecurringScheduleWriteService final : public RecurringScheduleWriter {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    /// None: a teacher working alone.
    const WorkspaceSessionService* workspace = nullptr;
    /// None until the lesson sync lands: no sync request, whole-record rows.
    WorkspaceSessionsSyncService* sync = nullptr;
    std::function<QString()> currentUserId;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit RecurringScheduleWriteService(Dependencies deps);

  /// Returns the id (the companion's when given, else a new one).
  QString insertSchedule(RecurringSchedulesCompanion schedule) override;
  bool updateSchedule(RecurringSchedulesCompanion schedule) override;
  qint64 retire(const QString& scheduleId, const QDateTime& at) override;
  qint64 deleteSchedule(const QString& scheduleId) override;
  /// Not gated: they follow a student's or group's deletion.
  qint64 deactivateForStudent(const QString& studentId) override;
  qint64 deactivateForGroup(const QString& groupId) override;

  /// A start time as stored: "H:mm" and "HH:mm:ss" become "HH:mm"; any
  /// other text stays as given, for the DAO to refuse.
  [[nodiscard]] static QString normalizedStartTime(const QString& startTime);

private:
  void ensureCanWrite() const;
  [[nodiscard]] std::optional<QString> workspaceIdForNewRecord() const;
  void enqueue(const QString& id, const std::optional<RecurringScheduleData>& before,
               const std::optional<RecurringScheduleData>& after);

  Dependencies deps_;
};

}  // namespace quorvi
