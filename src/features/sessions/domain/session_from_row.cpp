/*
 * Turns a stored lesson row into the domain lesson field by field, without touching the database.
 */
#include "features/sessions/domain/session_from_row.h"

#include "core/database/tables/scheduling_tables.h"

namespace quorvi {

namespace {
// Keeps an absent number absent instead of turning it into 0, so a lesson without a score differs
// from one scored 0.
std::optional<int> sessionRowNarrow(const std::optional<qint64>& v) {
  return v ? std::optional<int>(int(*v)) : std::nullopt;
}
}  // namespace

Session sessionFromRow(const SessionData& row) {
  Session s;
  s.id = row.id;
  s.studentId = row.studentId;
  s.groupId = row.groupId;
  s.subjectId = row.subjectId;
  s.scheduledAt = row.scheduledAt;
  s.startedAt = row.startedAt;
  s.endedAt = row.endedAt;
  s.durationMinutes = sessionRowNarrow(row.durationMinutes);
  s.status = row.status;
  s.sessionPrice = row.sessionPrice;
  s.currency = row.currency;
  s.billingType = row.billingType;
  s.billingCycleTargetSessions = sessionRowNarrow(row.billingCycleTargetSessions);
  s.performanceScore = sessionRowNarrow(row.performanceScore);
  s.homework = row.homework;
  s.notes = row.notes;
  s.isRecurring = row.isRecurring;
  s.recurringScheduleId = row.recurringScheduleId;
  s.createdAt = row.createdAt;
  // The one text that is normalised: a missing or unknown kind becomes "regular", whereas the
  // status above is taken over as stored.
  s.sessionType = SessionType::parse(row.sessionType);
  s.originSessionId = row.originSessionId;
  return s;
}

}  // namespace quorvi
