/*
 * Hands both reads to a DailyFollowUpProjectionService constructed on the connection passed in, so
 * the reader keeps no state between calls and one instance can serve calls over different
 * connections.
 */
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"

#include "features/daily_followup/data/daily_follow_up_projection_service.h"

namespace quorvi {

std::optional<StudentSessionFollowUpProjection> FollowUpProjectionReaderImpl::resolveProjection(
    DatabaseConnection& db, const QString& sessionId, const QString& studentId) const {
  return DailyFollowUpProjectionService(db).resolveProjection(sessionId, studentId);
}

std::vector<std::vector<StudentSessionFollowUpProjection>> FollowUpProjectionReaderImpl::projectionsForSessions(
    DatabaseConnection& db, const std::vector<SessionData>& sessions) const {
  return DailyFollowUpProjectionService(db).projectionsForSessions(sessions);
}

}  // namespace quorvi
