#include "features/performance/data/services/performance_period_data_source.h"

#include "core/database/app_database.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/session_dao.h"
#include "features/daily_followup/data/daily_follow_up_projection_service.h"
#include "features/parent_reports/domain/parent_report_period.h"

namespace quorvi {

std::vector<StudentSessionFollowUpProjection> PerformancePeriodDataSource::projectionsForStudent(
    const QDateTime& from, const QString& studentId, const QDateTime& to) const {
  const QDateTime now = clock_();
  const auto lessons = database_.dao<ReportsDao>().getSessionsInPeriod(from, to, studentId, true);
  auto& sessions = database_.dao<SessionDao>();
  const DailyFollowUpProjectionService followUps(database_);

  std::vector<StudentSessionFollowUpProjection> result;
  for (const auto& lesson : lessons) {
    // Group lessons come back carrying the student's attendance status; whether
    // the lesson was held is a matter of the lesson's own stored status.
    QString status = lesson.status;
    if (lesson.groupId) {
      const auto stored = sessions.getSessionById(lesson.id);
      if (!stored) continue;
      status = stored->status;
    }
    if (!SessionHappenedPredicate::hasHappened(lesson.scheduledAt, status, now)) continue;
    if (auto projection = followUps.resolveProjection(lesson.id, studentId)) result.push_back(std::move(*projection));
  }
  return result;
}

}  // namespace quorvi
