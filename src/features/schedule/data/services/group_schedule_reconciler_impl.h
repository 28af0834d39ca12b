#pragma once

#include "features/schedule/data/services/group_schedule_reconciler.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace quorvi {

class DatabaseConnection;
class GroupSessionBoundaryRepairService;
class RecurringScheduleWriteService;
class SessionNotificationScheduler;
class WorkspaceSessionsSyncService;

/// Lays a group's weekly slots into `recurring_schedules` through the
/// schedule write service. Slots and schedules are one slot when weekday,
/// duration and start minute agree ("9:00", "09:00" and "09:00:00" alike);
/// on a weekday with several, they are paired one to one, so every slot
/// keeps or gets exactly one schedule and a slot equal to a live schedule
/// is never inserted twice.
class GroupScheduleReconcilerImpl final : public GroupScheduleReconciler {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    RecurringScheduleWriteService* writes = nullptr;
    /// None: removed lessons have no reminders to cancel.
    SessionNotificationScheduler* notifications = nullptr;
    /// None: a start moved later leaves the earlier lessons in place.
    GroupSessionBoundaryRepairService* boundaryRepair = nullptr;
    /// None: removed lessons are queued, no sync starts.
    WorkspaceSessionsSyncService* sync = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit GroupScheduleReconcilerImpl(Dependencies deps);

  void createInitial(const QString& currency, const QString& groupId, const QDate& startDate, qint64 sessionPrice,
                     const std::vector<WeeklyScheduleSlot>& slots, const QString& teacherId) override;
  void reconcile(const QString& currency, const QString& groupId, const QDate& newStartDate,
                 const QDate& previousStartDate, qint64 sessionPrice, const std::vector<WeeklyScheduleSlot>& slots,
                 const QString& teacherId) override;

private:
  /// The id of the new schedule; the slot's start time goes to the write
  /// service as given.
  QString insertSlot(const QString& currency, const QString& groupId, qint64 sessionPrice,
                     const WeeklyScheduleSlot& slot, const QDate& startsOn, const std::optional<QString>& subjectId,
                     const QString& teacherId);

  Dependencies deps_;
};

}  // namespace quorvi
