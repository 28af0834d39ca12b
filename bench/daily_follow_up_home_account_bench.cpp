// The follow-up home's last seven days, timed on a copy of a grown account:
//   QUORVI_FOLLOW_UP_DB=/tmp/me/account.sqlite
//   QUORVI_FOLLOW_UP_NOW=2026-12-14T16:55:00+02:00 build/bench/bench_daily_follow_up_home_account
// The file must be a copy (the reads write nothing, but WAL opening does).
// Each read opens a fresh connection, as the read worker's page cache holds
// other pages' rows by the time the home opens again. Timed apart: the
// whole read, its roster sizes, the first paint of the home once the read
// has answered, and, for comparison, the earlier way of counting the
// week's attendance (every live row loaded and counted in the program).
#include "core/database/app_database.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_home_page.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

#include "screen_bench_main.h"

#include <memory>

namespace quorvi {
namespace {

QString accountFile() { return qEnvironmentVariable("QUORVI_FOLLOW_UP_DB"); }

QDateTime benchNow() {
  const QDateTime at = QDateTime::fromString(qEnvironmentVariable("QUORVI_FOLLOW_UP_NOW"), Qt::ISODate);
  return at.isValid() ? at.toLocalTime() : QDateTime::currentDateTime();
}

std::unique_ptr<DatabaseConnection> openCopy() {
  DatabaseConnection::Setup setup;
  setup.resolveFile = [file = accountFile()] { return file; };
  setup.configure = configureAppDatabaseConnection;
  return std::make_unique<DatabaseConnection>(std::move(setup));
}

bool skipWithoutAccount(benchmark::State& state) {
  if (!accountFile().isEmpty()) return false;
  // Nothing to time without an account (the test run of every benchmark).
  state.SetLabel("QUORVI_FOLLOW_UP_DB is not set");
  for (auto _ : state) {
  }
  return true;
}

// The week's live lessons of live groups, as the home lists them.
std::vector<SessionData> weekGroupLessons(DatabaseConnection& db) {
  const QDateTime now = benchNow();
  std::vector<SessionData> out;
  db.forEachRow("SELECT s.id, s.group_id, s.scheduled_at FROM sessions s JOIN student_groups g ON g.id = s.group_id "
                "WHERE s.is_deleted = 0 AND s.scheduled_at >= ? AND s.scheduled_at < ?",
                {now.date().addDays(-6).startOfDay(), now.date().addDays(1).startOfDay()}, [&](const RowReader& r) {
                  SessionData s;
                  s.id = r.value(0).toText();
                  s.groupId = r.value(1).toText();
                  s.scheduledAt = fromUnixSeconds(r.value(2).toInt64());
                  out.push_back(std::move(s));
                });
  return out;
}

void BM_RecentRead(benchmark::State& state) {
  if (skipWithoutAccount(state)) return;
  size_t lessons = 0;
  for (auto _ : state) {
    auto db = openCopy();
    auto read = DailyFollowUpHomeService::readRecentSessions(*db, benchNow(), std::nullopt);
    if (!read) return state.SkipWithError("the read failed");
    lessons = read->sessions.size();
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.counters["lessons"] = double(lessons);
}

// The same connection again and again, its page cache of `megabytes`: what
// a lane that kept the home's pages would give.
void recentReadKeptCache(benchmark::State& state, int megabytes) {
  if (skipWithoutAccount(state)) return;
  auto db = openCopy();
  db->execute(QStringLiteral("PRAGMA cache_size = -%1").arg(megabytes * 1024));
  (void)DailyFollowUpHomeService::readRecentSessions(*db, benchNow(), std::nullopt);
  for (auto _ : state) {
    auto read = DailyFollowUpHomeService::readRecentSessions(*db, benchNow(), std::nullopt);
    if (!read) return state.SkipWithError("the read failed");
  }
}

void BM_RecentReadKept8MbCache(benchmark::State& state) { recentReadKeptCache(state, 8); }
void BM_RecentReadKept64MbCache(benchmark::State& state) { recentReadKeptCache(state, 64); }

void BM_AttendanceRowsLoaded(benchmark::State& state) {
  if (skipWithoutAccount(state)) return;
  QStringList ids;
  {
    auto db = openCopy();
    for (const auto& s : weekGroupLessons(*db)) ids << s.id;
  }
  for (auto _ : state) {
    auto db = openCopy();
    benchmark::DoNotOptimize(db->dao<GroupSessionAttendanceDao>().getAttendanceSummaryForSessions(ids));
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.counters["lessons"] = double(ids.size());
}

void BM_RosterSizes(benchmark::State& state) {
  if (skipWithoutAccount(state)) return;
  std::vector<SessionData> lessons;
  {
    auto db = openCopy();
    lessons = weekGroupLessons(*db);
  }
  for (auto _ : state) {
    auto db = openCopy();
    benchmark::DoNotOptimize(db->dao<GroupSessionRosterDao>().previewRosterSizesWithCurrentMembers(lessons));
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.counters["lessons"] = double(lessons.size());
}

// The home painted once the read has answered: the UI thread's share.
void BM_HomeFirstPaint(benchmark::State& state) {
  if (skipWithoutAccount(state)) return;
  std::vector<DailyFollowUpSessionSummary> sessions;
  {
    auto db = openCopy();
    auto read = DailyFollowUpHomeService::readRecentSessions(*db, benchNow(), std::nullopt);
    if (!read) return state.SkipWithError("the read failed");
    sessions = std::move(read->sessions);
  }
  for (auto _ : state) {
    DailyFollowUpHomeReads reads;
    reads.recent = [&](const std::optional<QString>&) { return Result<std::vector<DailyFollowUpSessionSummary>>(sessions); };
    reads.ofDay = [&](const QDate&, const std::optional<QString>&) {
      return Result<std::vector<DailyFollowUpSessionSummary>>(sessions);
    };
    reads.groupOptions = [] { return Result<std::vector<std::pair<QString, QString>>>(); };
    DailyFollowUpHomeView::Dependencies deps{
        .makeCubit = [&] { return std::make_unique<DailyFollowUpHomeCubit>(reads, [] { return benchNow(); }); },
        .push = {}};
    DailyFollowUpHomeView view(std::nullopt, std::nullopt, std::move(deps));
    bench::firstPaint(view);
  }
  state.counters["lessons"] = double(sessions.size());
}

}  // namespace
}  // namespace quorvi

int main(int argc, char** argv) {
  using namespace quorvi;
  qputenv("TZ", "Africa/Cairo");
  return bench::runScreenBench(argc, argv, "Follow-up home on a grown account",
                               {{"BM_RecentRead", &BM_RecentRead, 100.0},
                                {"BM_RecentReadKept8MbCache", &BM_RecentReadKept8MbCache, 100.0},
                                {"BM_RecentReadKept64MbCache", &BM_RecentReadKept64MbCache, 100.0},
                                {"BM_AttendanceRowsLoaded", &BM_AttendanceRowsLoaded, 100.0},
                                {"BM_RosterSizes", &BM_RosterSizes, 100.0},
                                {"BM_HomeFirstPaint", &BM_HomeFirstPaint, 100.0}},
                               100.0);
}
