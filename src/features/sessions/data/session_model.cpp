#include "features/sessions/data/session_model.h"

namespace quorvi {

namespace {
std::optional<int> sessionModelNarrow(const std::optional<qint64>& v) {
  return v ? std::optional<int>(int(*v)) : std::nullopt;
}
std::optional<qint64> sessionModelWiden(const std::optional<int>& v) {
  return v ? std::optional<qint64>(*v) : std::nullopt;
}
}  // namespace

SessionModel SessionModel::fromDrift(const SessionData& row) {
  SessionModel m;
  m.id = row.id;
  m.studentId = row.studentId;
  m.groupId = row.groupId;
  m.subjectId = row.subjectId;
  m.scheduledAt = row.scheduledAt;
  m.startedAt = row.startedAt;
  m.endedAt = row.endedAt;
  m.durationMinutes = sessionModelNarrow(row.durationMinutes);
  m.status = row.status;
  m.sessionPrice = row.sessionPrice;
  m.currency = row.currency;
  m.billingType = row.billingType;
  m.billingCycleTargetSessions = sessionModelNarrow(row.billingCycleTargetSessions);
  m.performanceScore = sessionModelNarrow(row.performanceScore);
  m.homework = row.homework;
  m.notes = row.notes;
  m.isRecurring = row.isRecurring;
  m.recurringScheduleId = row.recurringScheduleId;
  m.createdAt = row.createdAt;
  m.sessionType = SessionType::parse(row.sessionType);
  m.originSessionId = row.originSessionId;
  return m;
}

SessionsCompanion SessionModel::toDrift(const Session& s, const QDateTime& now) {
  SessionsCompanion c;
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
  c.isSynced = false;
  return c;
}

}  // namespace quorvi
