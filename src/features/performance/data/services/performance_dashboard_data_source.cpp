#include "features/performance/data/services/performance_dashboard_data_source.h"

#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/performance/data/services/performance_period_data_source.h"

#include <algorithm>

namespace quorvi {

PerformanceDashboardInput PerformanceDashboardDataSource::load(const PerformanceReportPeriod& period,
                                                               const QDateTime& now) const {
  using namespace Qt::StringLiterals;
  auto& db = periods_.connection();
  // Only the columns the dashboard shows: a whole row would turn each of its
  // stored times into a local one, the largest cost of a long read.
  PerformanceDashboardInput input{.period = period};
  QStringList ids;
  db.forEachRow(u"SELECT id, name FROM students WHERE is_deleted = 0"_s, {}, [&](const RowReader& r) {
    ids << r.get<QString>(0);
    input.studentNames.emplace(ids.back(), r.get<QString>(1));
  });
  db.forEachRow(u"SELECT id, name FROM student_groups"_s, {},
                [&](const RowReader& r) { input.groupNames.emplace(r.get<QString>(0), r.get<QString>(1)); });
  const auto previous = period.previous();

  // One now for both reads and the facts, so no lesson is happened in one and
  // not in another; both periods in one pass.
  auto both = periods_.projectionsForStudentsInRanges(
      {{period.start(), period.end()}, {previous.start(), previous.end()}}, ids, now);
  input.projections = std::move(both[0]);
  input.previousProjections = std::move(both[1]);

  db.forEachRow(u"SELECT id, group_id, scheduled_at, status, duration_minutes FROM sessions "
                "WHERE is_deleted = 0 AND scheduled_at BETWEEN ? AND ?"_s,
                {period.start(), period.end()}, [&](const RowReader& r) {
                  PerformanceLessonFact fact{.sessionId = r.get<QString>(0),
                                             .groupId = r.get<std::optional<QString>>(1),
                                             .scheduledAt = r.get<QDateTime>(2),
                                             .status = r.get<QString>(3),
                                             .durationMinutes = r.get<std::optional<qint64>>(4)};
                  fact.hasHappened = SessionHappenedPredicate::hasHappened(fact.scheduledAt, fact.status, now);
                  input.lessons.push_back(std::move(fact));
                });
  const QDateTime first = std::min(period.start(), previous.start());
  const QDateTime last = std::max(period.end(), previous.end());
  if (now < last) {
    const auto next = db.scalar(u"SELECT MIN(scheduled_at) FROM sessions WHERE is_deleted = 0 AND scheduled_at > ? "
                                "AND scheduled_at BETWEEN ? AND ? AND status NOT IN ('cancelled', 'postponed')"_s,
                                {now, first, last});
    if (next && !next->isNull()) input.nextLessonStart = fromUnixSeconds(next->toInt64());
  }
  return input;
}

}  // namespace quorvi
