#include "features/performance/data/services/performance_dashboard_data_source.h"

#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/domain/performance_dashboard_tally.h"

#include <algorithm>

namespace quorvi {

namespace {

// Only the columns the dashboard shows: a whole row would turn each of its
// stored times into a local one, the largest cost of a long read.
template <class Student, class Group>
QStringList readDashboardNames(DatabaseConnection& db, Student student, Group group) {
  using namespace Qt::StringLiterals;
  QStringList ids;
  db.forEachRow(u"SELECT id, name FROM students WHERE is_deleted = 0"_s, {}, [&](const RowReader& r) {
    ids << r.get<QString>(0);
    student(ids.back(), r.get<QString>(1));
  });
  db.forEachRow(u"SELECT id, name FROM student_groups"_s, {},
                [&](const RowReader& r) { group(r.get<QString>(0), r.get<QString>(1)); });
  return ids;
}

// Every live lesson of the period, then the next start after now of a
// lesson of either period that will be held.
template <class Take>
std::optional<QDateTime> readDashboardLessons(DatabaseConnection& db, const PerformanceReportPeriod& period,
                                              const QDateTime& now, Take take) {
  using namespace Qt::StringLiterals;
  db.forEachRow(u"SELECT id, group_id, scheduled_at, status, duration_minutes FROM sessions "
                "WHERE is_deleted = 0 AND scheduled_at BETWEEN ? AND ?"_s,
                {period.start(), period.end()}, [&](const RowReader& r) {
                  PerformanceLessonFact fact{.sessionId = r.get<QString>(0),
                                             .groupId = r.get<std::optional<QString>>(1),
                                             .scheduledAt = r.get<QDateTime>(2),
                                             .status = r.get<QString>(3),
                                             .durationMinutes = r.get<std::optional<qint64>>(4)};
                  fact.hasHappened = SessionHappenedPredicate::hasHappened(fact.scheduledAt, fact.status, now);
                  take(std::move(fact));
                });
  const auto previous = period.previous();
  const QDateTime first = std::min(period.start(), previous.start());
  const QDateTime last = std::max(period.end(), previous.end());
  if (!(now < last)) return std::nullopt;
  const auto next = db.scalar(u"SELECT MIN(scheduled_at) FROM sessions WHERE is_deleted = 0 AND scheduled_at > ? "
                              "AND scheduled_at BETWEEN ? AND ? AND status NOT IN ('cancelled', 'postponed')"_s,
                              {now, first, last});
  if (next && !next->isNull()) return fromUnixSeconds(next->toInt64());
  return std::nullopt;
}

}  // namespace

PerformanceDashboardInput PerformanceDashboardDataSource::load(const PerformanceReportPeriod& period,
                                                               const QDateTime& now) const {
  auto& db = periods_.connection();
  PerformanceDashboardInput input{.period = period};
  const QStringList ids = readDashboardNames(
      db, [&](const QString& id, const QString& name) { input.studentNames.emplace(id, name); },
      [&](const QString& id, const QString& name) { input.groupNames.emplace(id, name); });
  const auto previous = period.previous();

  // One now for both reads and the facts, so no lesson is happened in one and
  // not in another; both periods in one pass.
  auto both = periods_.projectionsForStudentsInRanges(
      {{period.start(), period.end()}, {previous.start(), previous.end()}}, ids, now);
  input.projections = std::move(both[0]);
  input.previousProjections = std::move(both[1]);
  input.nextLessonStart =
      readDashboardLessons(db, period, now, [&](PerformanceLessonFact fact) { input.lessons.push_back(std::move(fact)); });
  return input;
}

PerformanceDashboard PerformanceDashboardDataSource::dashboard(const PerformanceReportPeriod& period,
                                                              const QDateTime& now) const {
  auto& db = periods_.connection();
  PerformanceDashboardTally tally(period, now);
  const QStringList ids = readDashboardNames(
      db, [&](const QString& id, const QString& name) { tally.nameStudent(id, name); },
      [&](const QString& id, const QString& name) { tally.nameGroup(id, name); });
  const auto previous = period.previous();
  periods_.forEachProjectionInRanges({{period.start(), period.end()}, {previous.start(), previous.end()}}, ids, now,
                                     [&](size_t range, StudentSessionFollowUpProjection&& p) {
                                       if (range == 0) tally.add(p.studentId, p);
                                       else tally.addPrevious(p.studentId, p);
                                     });
  tally.setNextLessonStart(
      readDashboardLessons(db, period, now, [&](PerformanceLessonFact fact) { tally.addLesson(std::move(fact)); }));
  return tally.build();
}

}  // namespace quorvi
