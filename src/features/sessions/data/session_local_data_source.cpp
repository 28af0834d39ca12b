/*
 * Passes lesson reads straight to the DAO and prepares lesson writes for it. Both full writes
 * start from SessionModel::toDrift, which leaves some columns absent, and then fill those in:
 * addSession from its arguments and the teacher reader, updateSession from the row already stored.
 * An update can also leave a tombstone at the lesson's old time, in the same transaction as the
 * row itself.
 */
#include "features/sessions/data/session_local_data_source.h"

#include "core/database/daos/session_dao.h"
#include "core/database/database_connection.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"
#include "features/sessions/data/session_model.h"

#include <stdexcept>

namespace quorvi {

SessionLocalDataSourceImpl::SessionLocalDataSourceImpl(DatabaseConnection& db, SessionDao& dao,
                                                       std::function<QString()> teacherId,
                                                       std::function<QDateTime()> clock)
    : db_(db), dao_(dao), teacherId_(std::move(teacherId)), clock_(std::move(clock)) {
  // The default argument in the header helps only when the clock is left out. An empty function
  // passed explicitly would otherwise throw std::bad_function_call at the first write.
  if (!clock_) clock_ = [] { return QDateTime::currentDateTime(); };
}

std::vector<SessionData> SessionLocalDataSourceImpl::getSessionsByDate(const QDateTime& date) {
  return dao_.getSessionsByDate(date);
}

QueryStream<std::vector<SessionData>> SessionLocalDataSourceImpl::watchSessionsByDate(const QDateTime& date) {
  return dao_.watchSessionsByDate(date);
}

std::optional<SessionData> SessionLocalDataSourceImpl::getSessionById(const QString& id) {
  return dao_.getSessionById(id);
}

std::vector<SessionData> SessionLocalDataSourceImpl::getSessionsByStudentId(const QString& studentId,
                                                                            const std::optional<QDateTime>& from,
                                                                            const std::optional<QDateTime>& to) {
  return dao_.getSessionsByStudentId(studentId, from, to);
}

std::vector<SessionData> SessionLocalDataSourceImpl::getGroupSessionsForStudent(const QString& studentId,
                                                                                const std::optional<QDateTime>& from,
                                                                                const std::optional<QDateTime>& to) {
  return dao_.getGroupSessionsForStudent(studentId, from, to);
}

std::vector<SessionData> SessionLocalDataSourceImpl::getScheduledGroupSessionsWithoutAttendance(
    const QString& studentId, const QDateTime& from, const QDateTime& to) {
  return dao_.getScheduledGroupSessionsWithoutAttendance(studentId, from, to);
}

std::vector<SessionData> SessionLocalDataSourceImpl::getUnrecordedSessionCandidates(const QDateTime& end,
                                                                                    const QDateTime& start) {
  return dao_.getUnrecordedSessionCandidates(end, start);
}

QueryStream<std::vector<SessionData>> SessionLocalDataSourceImpl::watchUnrecordedSessionCandidates(
    const QDateTime& end, const QDateTime& start) {
  return dao_.watchUnrecordedSessionCandidates(end, start);
}

// The caller decides workspace and author, and nullopt is written for either as given. The teacher
// is read at each call, so a changed setting applies to the next lesson.
void SessionLocalDataSourceImpl::addSession(const Session& session, const std::optional<QString>& workspaceId,
                                            const std::optional<QString>& modifiedByUserId) {
  SessionsCompanion row = SessionModel::toDrift(session, clock_());
  row.teacherId = teacherId_();
  row.workspaceId = workspaceId;
  row.lastModifiedByUserId = modifiedByUserId;
  dao_.insertSession(row);
}

void SessionLocalDataSourceImpl::updateSession(const Session& session) {
  const QString teacherId = teacherId_();
  const std::optional<SessionData> stored = dao_.getSessionById(session.id);
  // Replacing a missing row would change nothing and report success.
  if (!stored) throw std::runtime_error(("Session not found: " + session.id).toStdString());

  // From here on the row is a merge: the entity's values first, then stored values wherever the
  // entity has none or can't carry the column.
  SessionsCompanion row = SessionModel::toDrift(session, clock_());
  row.teacherId = teacherId;
  // An empty optional means "not known", not "clear it". With "r1" stored and nullopt in the
  // entity, the row keeps "r1", so a schedule link can't be removed through this method. The
  // billing type and cycle target follow the same rule.
  row.recurringScheduleId = session.recurringScheduleId ? session.recurringScheduleId : stored->recurringScheduleId;
  // Once stored as true this stays true: an entity that says false can't turn it off here.
  row.isRecurring = session.isRecurring || stored->isRecurring;
  row.billingType = session.billingType ? session.billingType : stored->billingType;
  row.billingCycleTargetSessions =
      session.billingCycleTargetSessions ? std::optional<qint64>(*session.billingCycleTargetSessions)
                                         : stored->billingCycleTargetSessions;
  // The entity conversion sets none of the columns from here to pausedByCycleRound. A new column
  // of that kind needs its own line here to be carried over.
  row.isMakeup = stored->isMakeup;
  row.createdAt = stored->createdAt;
  row.isDeleted = stored->isDeleted;
  row.deletedAt = stored->deletedAt;
  row.workspaceId = stored->workspaceId;
  row.lastModifiedByUserId = stored->lastModifiedByUserId;
  row.recitationScore = stored->recitationScore;
  row.recitationMaxScore = stored->recitationMaxScore;
  row.pausedByCycleRound = stored->pausedByCycleRound;

  // Tombstone and update belong together. If only the move were kept, the old slot would look free
  // to the schedule engine; if only the tombstone were, it would be blocked with the lesson still
  // in it.
  db_.transaction([&] {
    tombstoneMovedLegacyOccurrence(*stored, session.scheduledAt);
    dao_.updateSession(row);
  });
}

// Acts only on a lesson that came from a recurring schedule, really changes its start and has an
// id other than its occurrence id.
void SessionLocalDataSourceImpl::tombstoneMovedLegacyOccurrence(const SessionData& stored, const QDateTime& newStart) {
  if (!stored.recurringScheduleId || stored.recurringScheduleId->isEmpty()) return;
  if (stored.scheduledAt == newStart) return;
  // Built from the old start, since that is the slot to block. For a lesson moved from 10:00 to
  // 12:00, the tombstone stands for the 10:00 occurrence.
  const QString occurrenceId = ScheduledSessionFactory::occurrenceId(*stored.recurringScheduleId, stored.scheduledAt);
  // A lesson that already carries its occurrence id keeps blocking the slot itself.
  if (occurrenceId == stored.id) return;
  dao_.insertOccurrenceTombstone(occurrenceId, stored);
}

void SessionLocalDataSourceImpl::updateSessionStatus(const QString& id, const QString& status,
                                                     const SessionStatusExtras& extras) {
  (void)dao_.updateSessionStatus(id, status, extras);
}

}  // namespace quorvi
