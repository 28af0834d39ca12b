#pragma once

#include "core/di/account_maintenance_services.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class NotificationDao;
class NotificationHelper;
class LessonNotificationHandler;
class FixedScheduleHandler;
class PeriodicScanners;
class SchedulerService;
class TimezoneService;

/// What the engine reads of the rest of the account. Each read may be left
/// empty: a missing one counts as failing (names fall back, scans stop).
struct NotificationDataSources {
  /// Sessions starting on the calendar day of `day`.
  std::function<Result<std::vector<Session>>(const QDateTime& day)> sessionsByDate;
  std::function<Result<std::vector<Session>>(const QString& studentId)> sessionsByStudent;
  /// A group's name; none when it cannot be read.
  std::function<std::optional<QString>(const QString& groupId)> groupName;
  /// A student row's name; none when there is no such row.
  std::function<std::optional<QString>(const QString& studentId)> studentName;
  std::function<Result<std::vector<Student>>()> allStudents;
  std::function<Result<std::vector<OverdueStudentBalance>>(const QDateTime& asOf)> overdueStudents;
  /// The weekday (1 Monday .. 7 Sunday) of the weekly parent reports; none
  /// when the settings cannot be read.
  std::function<std::optional<int>()> parentReportsWeekday;
};

/// The one entry point of the local notifications: lesson notices, fixed
/// daily and weekly notices, the scans, and the start-up recovery.
/// Operations run to completion on the calling thread; their futures are
/// ready (or failed) on return.
class NotificationEngine : public MaintenanceNotificationEngine {
public:
  struct Dependencies {
    NotificationDao* dao = nullptr;
    SchedulerService* scheduler = nullptr;
    TimezoneService* timezone = nullptr;
    NotificationDataSources sources;
    std::function<QDateTime()> clock;
    std::function<std::optional<QString>()> storedLocale;
  };

  explicit NotificationEngine(Dependencies deps);
  ~NotificationEngine() override;

  /// Scheduler and zone, the fixed notices, re-arming, the recovery when due,
  /// the device state.
  QFuture<void> init() override;
  QFuture<void> requestPermissions() override;
  QFuture<void> recoverAfterBoot();
  QFuture<void> registerFixedDailyNotifications();
  QFuture<void> rescheduleLessonNotifications(const Session& session);
  QFuture<void> cancelLessonNotifications(const QString& sessionId);
  QFuture<void> scanStudentAbsences();
  QFuture<void> scanFinancials();
  /// A setting key (or `global`) was switched off: its planned notices are
  /// cancelled and their queue rows deleted, so none fires or reaches the
  /// history. Call it after writing the row, before re-planning.
  QFuture<void> switchOff(const QString& key);
  /// The zone changed while running: everything cancelled, the fixed
  /// notices and the lesson notices planned again.
  QFuture<void> replanAfterZoneChange();

  /// The midnight re-plan and the wall-clock watch (checked every minute);
  /// started by `init`.
  void startDailyReplan();
  /// One check of the watch: re-plans when local midnight passed or the
  /// wall clock jumped since the last check (the timer calls it).
  void checkClock();

  [[nodiscard]] NotificationHelper& helper() const;

private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

/// `SessionNotificationScheduler` over the engine: every failure is logged
/// as "Session notification update skipped: " and swallowed.
class NotificationEngineSessionScheduler final : public SessionNotificationScheduler {
public:
  explicit NotificationEngineSessionScheduler(NotificationEngine& engine);
  void reconcile(const Session& session) override;
  void cancel(const QString& sessionId) override;

private:
  NotificationEngine& engine_;
};

}  // namespace quorvi
