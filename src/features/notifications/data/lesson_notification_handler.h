#pragma once

#include "features/notifications/data/notification_engine.h"

#include <QDateTime>
#include <QString>

namespace quorvi {

class NotificationHelper;

/// The reminder, the start notice and the not-recorded notice of each lesson.
class LessonNotificationHandler {
public:
  LessonNotificationHandler(NotificationHelper& helper, const NotificationDataSources& sources);

  void scheduleLessonNotifications(const Session& session);
  void cancelLessonNotifications(const QString& sessionId);
  void rescheduleLessonNotifications(const Session& session);
  /// Re-plans the lessons from three days ago up to the day after tomorrow.
  void recoverAfterBoot();

  /// The group's name, else the private student's, else "الحصة".
  [[nodiscard]] QString lessonName(const Session& session) const;

private:
  void scheduleUnrecordedReminder(const Session& session, const QString& name, const QDateTime& now, bool sound,
                                  bool vibration);

  NotificationHelper& helper_;
  const NotificationDataSources& sources_;
};

}  // namespace quorvi
