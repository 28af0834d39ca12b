/*
 * Names an occurrence by slot id and local minute, hashes that name into a version 5 UUID, and
 * fills the lesson's insert from the slot row and a billing snapshot. The id depends on nothing
 * else, so generating the same occurrence again gives the same id. build does not compute it: the
 * caller passes the id in.
 */
#include "features/schedule/domain/services/scheduled_session_factory.h"

#include "core/database/identity/deterministic_uuid.h"

namespace quorvi {

namespace {
// Fills the buffer from the last digit back, so 7 at width 2 becomes "07". The width must not
// exceed the buffer's 4, and the value must not be negative.
void appendOccurrenceDigits(QString& out, int value, int width) {
  char16_t digits[4];
  for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = char16_t(u'0' + value % 10);
  out.append(QStringView(digits, width));
}
}  // namespace

// Slot "s1" on 5 March 2025 at 09:05 gives "quorvi.schedule:s1:2025-03-05T09:05:00.000". The text
// carries no zone offset, and seconds are written as zero whatever the occurrence holds.
QString ScheduledSessionFactory::occurrenceName(const QString& scheduleId, const QDateTime& occurrence) {
  const QDate d = occurrence.date();
  const QTime t = occurrence.time();
  QString name;
  // The fixed text around the id is exactly 40 characters: 16 of prefix, a colon, 10 of date, the
  // T, 5 of time and 7 of seconds.
  name.reserve(scheduleId.size() + 40);
  name.append(u"quorvi.schedule:").append(scheduleId).append(u':');
  appendOccurrenceDigits(name, d.year(), 4);
  name.append(u'-');
  appendOccurrenceDigits(name, d.month(), 2);
  name.append(u'-');
  appendOccurrenceDigits(name, d.day(), 2);
  name.append(u'T');
  appendOccurrenceDigits(name, t.hour(), 2);
  name.append(u':');
  appendOccurrenceDigits(name, t.minute(), 2);
  name.append(u":00.000");
  return name;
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
  // Billing values come from the snapshot as given; nothing is looked up here.
  c.sessionPrice = billing.sessionPrice;
  c.currency = billing.currency;
  c.billingType = billing.billingType;
  c.billingCycleTargetSessions = billing.billingCycleTargetSessions;
  c.workspaceId = schedule.workspaceId;
  c.lastModifiedByUserId = schedule.lastModifiedByUserId;
  return c;
}

}  // namespace quorvi
