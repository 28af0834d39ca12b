/*
 * Converts between the lesson entity and its table row. Reading relies on sessionFromRow; writing
 * fills a companion column by column.
 */
#include "features/sessions/data/session_model.h"

#include "features/sessions/domain/session_from_row.h"

namespace quorvi {

namespace {
std::optional<qint64> sessionModelWiden(const std::optional<int>& v) {
  return v ? std::optional<qint64>(*v) : std::nullopt;
}
}  // namespace

SessionModel SessionModel::fromDrift(const SessionData& row) {
  SessionModel m;
  // Assigns the base part only, which is enough because SessionModel adds no fields of its own.
  static_cast<Session&>(m) = sessionFromRow(row);
  return m;
}

SessionsCompanion SessionModel::toDrift(const Session& s, const QDateTime& now) {
  SessionsCompanion c;
  // An empty id leaves the column absent instead of writing an empty key.
  if (!s.id.isEmpty()) c.id = s.id;
  c.studentId = s.studentId;
  c.groupId = s.groupId;
  c.subjectId = s.subjectId;
  c.recurringScheduleId = s.recurringScheduleId;
  c.originSessionId = s.originSessionId;
  c.scheduledAt = s.scheduledAt;
  c.startedAt = s.startedAt;
  c.endedAt = s.endedAt;
  c.durationMinutes = sessionModelWiden(s.durationMinutes);
  c.status = s.status;
  c.sessionPrice = s.sessionPrice;
  c.currency = s.currency;
  c.billingType = s.billingType;
  c.billingCycleTargetSessions = sessionModelWiden(s.billingCycleTargetSessions);
  c.performanceScore = sessionModelWiden(s.performanceScore);
  c.homework = s.homework;
  c.notes = s.notes;
  c.isRecurring = s.isRecurring;
  c.sessionType = SessionType::parse(s.sessionType);
  c.updatedAt = now;
  // Every row converted here counts as not yet synced, until
  // SessionWorkspaceAdapter::markLocalSynced sets the flag.
  c.isSynced = false;
  return c;
}

}  // namespace quorvi
