#pragma once

#include <QList>
#include <QString>

namespace quorvi {

/// The keys of `notification_settings` rows. A key without a row counts as
/// switched on with the engine's defaults.
namespace NotificationSettingKeys {
/// Master switch of every local notice; its row also holds sound and vibration.
inline const QString kGlobal = QStringLiteral("global");
inline const QString kLessonBefore5Min = QStringLiteral("lesson.before_5min");
inline const QString kLessonStarted = QStringLiteral("lesson.started");
inline const QString kLessonUnrecorded = QStringLiteral("lesson.unrecorded");
inline const QString kLessonTodayFirst = QStringLiteral("lesson.today_first");
inline const QString kLessonTomorrowPreview = QStringLiteral("lesson.tomorrow_preview");
inline const QString kFinanceDailySummary = QStringLiteral("finance.daily_summary");
inline const QString kFinanceMissedPayment = QStringLiteral("finance.missed_payment");
inline const QString kStudentLongAbsence = QStringLiteral("student.long_absence");
inline const QString kReportsWeeklySummary = QStringLiteral("reports.weekly_summary");
inline const QString kReportsParentWeeklyReminder = QStringLiteral("reports.parent_weekly_reminder");

/// Every key, global first.
inline const QList<QString> kAll{kGlobal,
                                 kLessonBefore5Min,
                                 kLessonStarted,
                                 kLessonUnrecorded,
                                 kLessonTodayFirst,
                                 kLessonTomorrowPreview,
                                 kFinanceDailySummary,
                                 kFinanceMissedPayment,
                                 kStudentLongAbsence,
                                 kReportsWeeklySummary,
                                 kReportsParentWeeklyReminder};
}  // namespace NotificationSettingKeys

/// Queue row texts.
namespace NotificationQueueStatus {
inline const QString kScheduled = QStringLiteral("scheduled");
inline const QString kFired = QStringLiteral("fired");
}  // namespace NotificationQueueStatus

namespace NotificationCategory {
inline const QString kLesson = QStringLiteral("lesson");
inline const QString kSummary = QStringLiteral("summary");
}  // namespace NotificationCategory

namespace NotificationPriority {
inline const QString kCritical = QStringLiteral("critical");
inline const QString kHigh = QStringLiteral("high");
inline const QString kMedium = QStringLiteral("medium");
inline const QString kLow = QStringLiteral("low");
}  // namespace NotificationPriority

}  // namespace quorvi
