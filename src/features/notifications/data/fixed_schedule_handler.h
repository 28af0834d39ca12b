#pragma once

#include "features/notifications/data/notification_engine.h"

#include <QDateTime>
#include <QString>

namespace quorvi {

class NotificationHelper;
enum class NotificationTargetType;

/// The three daily and two weekly notices at fixed wall-clock times.
class FixedScheduleHandler {
public:
  FixedScheduleHandler(NotificationHelper& helper, const NotificationDataSources& sources);

  /// Plans the five notices for their next occurrence.
  void registerFixedDailyNotifications();

  /// The same local hour and minute `days` calendar days later (seconds dropped).
  [[nodiscard]] static QDateTime atDayOffset(const QDateTime& zoned, int days);
  /// The parent reports' weekday, Thursday (4) when unknown or out of 1-7.
  [[nodiscard]] int defaultParentReportsReminderDay() const;

private:
  void scheduleFixedTime(const QString& key, const QString& importance, int defaultHour, const QString& title,
                         const QString& body, NotificationTargetType target);
  void scheduleWeeklyTime(const QString& key, int defaultWeekday, const QString& title, const QString& body,
                          NotificationTargetType target);

  NotificationHelper& helper_;
  const NotificationDataSources& sources_;
};

/// The long-absence and missed-payment scans, each showing its findings at once.
class PeriodicScanners {
public:
  PeriodicScanners(NotificationHelper& helper, const NotificationDataSources& sources);

  void scanStudentAbsences();
  void scanFinancials();

  /// Consecutive absences of the newest past lessons (statuses newest first).
  [[nodiscard]] static int consecutiveAbsences(std::vector<Session> sessions, const QDateTime& now);

private:
  NotificationHelper& helper_;
  const NotificationDataSources& sources_;
};

}  // namespace quorvi
