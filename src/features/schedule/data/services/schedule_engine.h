#pragma once

#include "core/di/account_maintenance_services.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/schedule/domain/services/schedule_session_service.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvi {

class DatabaseConnection;
class RecurringScheduleWriteService;
class SessionCycleRoundService;
class SessionNotificationScheduler;
class WorkspaceSessionsSyncService;

/// Counts of one materialisation: occurrences the window calls for, those
/// that already had a row (or were paused at once, or failed), and rows
/// created and left live.
struct MaterializationResult {
  int expected = 0;
  int existing = 0;
  int created = 0;
  friend bool operator==(const MaterializationResult&, const MaterializationResult&) = default;
};

/// Turns the active weekly slots into dated lesson rows with deterministic
/// ids, never creating a lesson whose slot already has a row (deleted and
/// paused rows included); stops slots with their future lessons; keeps the
/// billing snapshot of private lessons in line with a plan change.
class ScheduleEngine : public MaintenanceScheduleEngine, public ScheduleSessionService {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    SessionNotificationScheduler* notifications = nullptr;
    RecurringScheduleWriteService* writes = nullptr;
    /// None until the lesson sync lands: rows are queued, no sync starts.
    WorkspaceSessionsSyncService* sync = nullptr;
    /// None: no round cap.
    SessionCycleRoundService* rounds = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// Debug lines of failures that the run goes past.
    std::function<void(const QString&)> log;
  };

  explicit ScheduleEngine(Dependencies deps);
  ~ScheduleEngine() override;

  /// From at the earliest the start of this month, to at the latest the
  /// ceiling of now; an empty window does nothing.
  MaterializationResult ensureMaterialized(const QDateTime& from, const QDateTime& to,
                                           const std::optional<QString>& groupId = std::nullopt,
                                           const std::optional<QString>& studentId = std::nullopt);
  MaterializationResult materializeRollingHorizonNow();
  /// Exactly the window; throws std::invalid_argument when end is before start.
  MaterializationResult generateSessionsForRangeNow(const QDateTime& start, const QDateTime& end);
  /// From now to the last day of next month at 23:59:59.
  void generateSessionsForMonth() override;

  /// Rewrites the billing of the student's future scheduled private lessons
  /// to the current plan; returns how many were found.
  int applyPrivateBillingModelFrom(const QString& studentId, const QDateTime& effectiveAt) override;

  void retireStudentSchedules(const QString& studentId);
  /// The rows of retireStudentSchedules, inside the caller's transaction:
  /// gives the removed lessons, whose reminders the caller cancels once its
  /// transaction has committed (cancelLessonReminders).
  [[nodiscard]] QStringList retireStudentScheduleRows(const QString& studentId) override;
  void cancelLessonReminders(const QStringList& sessionIds) override;
  void stopRecurringSchedule(const QString& scheduleId);
  void repairOrphanPrivateSchedulesNow();

  // The account's start-up maintenance.
  [[nodiscard]] QFuture<void> generateSessionsForRange(const QDateTime& start, const QDateTime& end) override;
  [[nodiscard]] QFuture<MaterializationCounts> materializeRollingHorizon() override;
  [[nodiscard]] QFuture<void> repairOrphanPrivateSchedules() override;

  /// "scheduleId@msSinceEpoch": two rows with one key are one lesson slot.
  [[nodiscard]] static QString occupancyKey(const QString& scheduleId, const QDateTime& at);

private:
  MaterializationResult materialize(const QDateTime& from, const QDateTime& to, const std::optional<QString>& groupId,
                                    const std::optional<QString>& studentId);
  void logLine(const QString& line) const;
  [[nodiscard]] QDateTime now() const { return deps_.clock(); }

  Dependencies deps_;
};

}  // namespace quorvi
