#include "features/schedule/domain/services/scheduled_session_factory.h"

#include "core/database/identity/deterministic_uuid.h"

namespace quorvi {

QString ScheduledSessionFactory::occurrenceName(const QString& scheduleId, const QDateTime& occurrence) {
  const QDate d = occurrence.date();
  const QTime t = occurrence.time();
  const QString local = QStringLiteral("%1-%2-%3T%4:%5:00.000")
                            .arg(d.year(), 4, 10, QLatin1Char('0'))
                            .arg(d.month(), 2, 10, QLatin1Char('0'))
                            .arg(d.day(), 2, 10, QLatin1Char('0'))
                            .arg(t.hour(), 2, 10, QLatin1Char('0'))
                            .arg(t.minute(), 2, 10, QLatin1Char('0'));
  return QStringLiteral("quorvi.schedule:") + scheduleId + QLatin1Char(':') + local;
}

QString ScheduledSessionFactory::occurrenceId(const QString& scheduleId, const QDateTime& occurrence) {
  return uuidV5InUrlNamespace(occurrenceName(scheduleId, occurrence));
}

SessionsCompanion ScheduledSessionFactory::build(const SessionBillingSnapshot& billing, const QString& sessionId,
                                                 const RecurringScheduleData& schedule, const QDateTime& occurrence) {
  SessionsCompanion c;
  c.id = sessionId;
  c.teacherId = schedule.teacherId;
  c.studentId = schedule.studentId;
  c.groupId = schedule.groupId;
  c.subjectId = schedule.subjectId;
  c.recurringScheduleId = std::optional(schedule.id);
  c.scheduledAt = occurrence;
  c.durationMinutes = std::optional(schedule.durationMinutes);
  c.isRecurring = true;
  c.sessionPrice = billing.sessionPrice;
  c.currency = billing.currency;
  c.billingType = billing.billingType;
  c.billingCycleTargetSessions = billing.billingCycleTargetSessions;
  c.workspaceId = schedule.workspaceId;
  c.lastModifiedByUserId = schedule.lastModifiedByUserId;
  return c;
}

}  // namespace quorvi
