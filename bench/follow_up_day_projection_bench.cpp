// One day's follow-up projections, timed on a copy of a grown account, as
// the performance dashboard reads the day a write touched again:
//   QUORVI_FOLLOW_UP_DB=/tmp/me/account.sqlite [QUORVI_FOLLOW_UP_DAY=2026-12-14]
//   build/bench/bench_follow_up_day_projection
// The file must be a copy: a read may write rosters a lesson still lacks.
// Without a day, the day of the lessons closest before now is used.
// QUORVI_FOLLOW_UP_DAYS=N reads the N days up to that day instead.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/daily_followup/data/daily_follow_up_projection_service.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/performance/data/services/performance_period_data_source.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace quorvi {
namespace {

std::unique_ptr<DatabaseConnection> openCopy(benchmark::State& state) {
  const QString file = qEnvironmentVariable("QUORVI_FOLLOW_UP_DB");
  if (file.isEmpty()) {
    // Nothing to time without an account (the test run of every benchmark).
    state.SetLabel("QUORVI_FOLLOW_UP_DB is not set");
    for (auto _ : state) {
    }
    return nullptr;
  }
  DatabaseConnection::Setup setup;
  setup.resolveFile = [file] { return file; };
  setup.configure = configureAppDatabaseConnection;
  return std::make_unique<DatabaseConnection>(std::move(setup));
}

QDate dayOf(DatabaseConnection& db) {
  const QString given = qEnvironmentVariable("QUORVI_FOLLOW_UP_DAY");
  if (!given.isEmpty()) return QDate::fromString(given, Qt::ISODate);
  const auto latest = db.scalar("SELECT MAX(scheduled_at) FROM sessions WHERE scheduled_at <= ? AND is_deleted = 0",
                                {QDateTime::currentDateTime()});
  return fromUnixSeconds(latest->toInt64()).date();
}

std::vector<SessionData> lessonsOfDay(DatabaseConnection& db, const QDate& day) {
  return db.select(SessionsTable::instance(), "SELECT * FROM sessions WHERE scheduled_at BETWEEN ? AND ? AND is_deleted = 0",
                   {day.startOfDay(), day.endOfDay()});
}

// The day's projections of every student, as a dashboard slice reads them.
void BM_DayProjectionsOfEveryStudent(benchmark::State& state) {
  auto db = openCopy(state);
  if (!db) return;
  const QDate day = dayOf(*db);
  QStringList ids;
  db->forEachRow("SELECT id FROM students WHERE is_deleted = 0", {}, [&](const RowReader& r) { ids << r.get<QString>(0); });
  const PerformancePeriodDataSource periods(*db, std::make_shared<FollowUpProjectionReaderImpl>());
  const int days = std::max(1, qEnvironmentVariableIntValue("QUORVI_FOLLOW_UP_DAYS"));
  const QDateTime from = day.addDays(1 - days).startOfDay();
  size_t count = 0;
  for (auto _ : state) {
    count = 0;
    periods.forEachProjectionInRanges({{from, day.endOfDay()}}, ids, QDateTime::currentDateTime(),
                                      [&](size_t, StudentSessionFollowUpProjection&&) { ++count; });
  }
  state.SetLabel((day.toString(Qt::ISODate) + QStringLiteral(": %1 projections").arg(count)).toStdString());
}

// The projection service alone over the day's lessons.
void BM_ProjectionsForTheDaysLessons(benchmark::State& state) {
  auto db = openCopy(state);
  if (!db) return;
  const QDate day = dayOf(*db);
  const auto lessons = lessonsOfDay(*db, day);
  const DailyFollowUpProjectionService service(*db);
  size_t count = 0;
  for (auto _ : state) {
    count = 0;
    for (const auto& list : service.projectionsForSessions(lessons)) count += list.size();
  }
  state.SetLabel(QStringLiteral("%1 lessons, %2 projections").arg(lessons.size()).arg(count).toStdString());
}

BENCHMARK(BM_DayProjectionsOfEveryStudent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectionsForTheDaysLessons)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvi

BENCHMARK_MAIN();
