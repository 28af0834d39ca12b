#include "features/performance/data/services/performance_dashboard_data_source.h"

#include "core/database/database_connection.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/performance/data/services/performance_period_data_source.h"

namespace quorvi {

PerformanceDashboardInput PerformanceDashboardDataSource::load(const PerformanceReportPeriod& period,
                                                               const QDateTime& now) const {
  auto& db = periods_.connection();
  const auto students = db.select(StudentsTable::instance(), "SELECT * FROM students WHERE is_deleted = 0");
  const auto groups = db.select(StudentGroupsTable::instance(), "SELECT * FROM student_groups");

  QStringList ids;
  for (const auto& s : students) ids << s.id;
  const auto previous = period.previous();

  PerformanceDashboardInput input{.period = period};
  // One now for both reads and the facts, so no lesson is happened in one and not in another.
  input.projections = periods_.projectionsForStudents(period.start(), ids, period.end(), now);
  input.previousProjections = periods_.projectionsForStudents(previous.start(), ids, previous.end(), now);

  const auto sessions = db.select(SessionsTable::instance(),
                                  "SELECT * FROM sessions WHERE is_deleted = 0 AND scheduled_at BETWEEN ? AND ?",
                                  {period.start(), period.end()});
  for (const auto& s : students) input.studentNames.emplace(s.id, s.name);
  for (const auto& g : groups) input.groupNames.emplace(g.id, g.name);
  input.lessons.reserve(sessions.size());
  for (const auto& s : sessions) {
    input.lessons.push_back({.sessionId = s.id,
                             .groupId = s.groupId,
                             .scheduledAt = s.scheduledAt,
                             .status = s.status,
                             .durationMinutes = s.durationMinutes,
                             .hasHappened = SessionHappenedPredicate::hasHappened(s.scheduledAt, s.status, now)});
  }
  return input;
}

}  // namespace quorvi
