#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

class AppDatabase;
struct GroupAttendanceData;
struct SessionData;
class DatabaseConnection;

/// Builds the follow-up projections of a lesson from the account database.
/// Reading a group lesson ensures its roster with the group's current
/// members; nothing else is written. Stateless: every call reads afresh.
class DailyFollowUpProjectionService final {
public:
  /// Reads over the account's UI connection.
  explicit DailyFollowUpProjectionService(AppDatabase& database);
  /// Reads over the given connection (a worker's own, for long reads).
  explicit DailyFollowUpProjectionService(DatabaseConnection& connection) : database_(connection) {}

  /// The student's projection; none when the student is not one of the
  /// lesson's students. Throws LessonStateError "Session not found: <id>"
  /// for a missing or deleted lesson; database errors pass unchanged.
  [[nodiscard]] std::optional<StudentSessionFollowUpProjection> resolveProjection(const QString& sessionId,
                                                                                  const QString& studentId) const;
  /// Every student's projection, in roster order (the same errors).
  [[nodiscard]] std::vector<StudentSessionFollowUpProjection> projectionsForSession(const QString& sessionId) const;
  /// For long reads: one list per given lesson (live rows), each equal to
  /// projectionsForSession of that lesson. The group lessons' rosters are
  /// ensured in one transaction; the other rows come in a few set reads.
  [[nodiscard]] std::vector<std::vector<StudentSessionFollowUpProjection>> projectionsForSessions(
      const std::vector<SessionData>& sessions) const;

private:
  /// Rows a long read meets on its way that a projection shows as well.
  struct RowsReadAhead;
  /// Each group lesson's students, as ensureRosterWithCurrentMembers leaves
  /// them; only lessons a read would change are written, in one transaction.
  /// `attendanceOf` receives those students' live attendance rows by lesson.
  [[nodiscard]] QHash<QString, QStringList> completeRosters(
      const std::vector<SessionData>& sessions, QHash<QString, QHash<QString, GroupAttendanceData>>& attendanceOf,
      RowsReadAhead& readAhead) const;
  [[nodiscard]] std::vector<StudentSessionFollowUpProjection> build(const QString& sessionId,
                                                                    const std::optional<QString>& onlyStudent) const;

  DatabaseConnection& database_;
};

}  // namespace quorvi
