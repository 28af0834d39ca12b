#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
struct SessionData;

/// Reads the follow-up projections of lessons over the connection each call
/// is given: the account's own, or one a worker thread opened for a long
/// read. Keeps nothing between calls, so one instance serves every thread.
/// Reading a group lesson ensures its roster with the group's current
/// members; nothing else is written.
class FollowUpProjectionReader {
public:
  virtual ~FollowUpProjectionReader() = default;

  /// The student's projection; none when the student is not one of the
  /// lesson's students. Throws LessonStateError "Session not found: <id>"
  /// for a missing or deleted lesson; database errors pass unchanged.
  [[nodiscard]] virtual std::optional<StudentSessionFollowUpProjection> resolveProjection(
      DatabaseConnection& db, const QString& sessionId, const QString& studentId) const = 0;
  /// One list per given lesson (live rows), in roster order, each as
  /// resolveProjection gives its students'. The group lessons' rosters are
  /// ensured in one transaction.
  [[nodiscard]] virtual std::vector<std::vector<StudentSessionFollowUpProjection>> projectionsForSessions(
      DatabaseConnection& db, const std::vector<SessionData>& sessions) const = 0;
};

}  // namespace quorvi
