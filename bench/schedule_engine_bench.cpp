// The rolling-horizon materialisation of a busy account: 700 weekly slots
// (200 groups with two each, 300 private students with one), about 6,300
// lessons in the 60 days ahead. Measured: the run on an empty lessons table
// and the repeat run that finds every lesson in place. After the run it
// prints both medians against their targets (400 ms and 40 ms).
#include "core/database/app_database.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "features/schedule/data/services/session_cycle_round_service.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>

namespace {

using namespace quorvi;

constexpr int kScheduleGroups = 200;
constexpr int kSchedulePrivateStudents = 300;
// Both services take this instant as their clock, so the 60 days ahead are the same days in each
// run and the number of lessons doesn't drift with the date the bench is started on.
const QDateTime kScheduleBenchNow(QDate(2025, 6, 2), QTime(10, 0));

// The filled account and the engine wired to it, shared by both benchmarks. Lessons written by one
// benchmark are still there for the next, so each sets up the state of the sessions table it
// needs.
class ScheduleAccount {
public:
  // The first call fills the account. The benchmarks make it ahead of their loops, so the filling
  // is not timed, and after main has created the application object.
  static ScheduleAccount& instance() {
    static ScheduleAccount account;
    return account;
  }
  DatabaseConnection& db() { return app_->connection(); }
  ScheduleEngine& engine() { return *engine_; }

private:
  // The database is already open here through the member initialisers, so db() can be used at
  // once. The services are built from the bottom up, because the engine is handed plain pointers
  // to the write and round services.
  ScheduleAccount() {
    (void)db().query("SELECT 1");
    // One transaction for the 1,200 inserts (200 groups with 400 slots, 300 students with 300
    // slots), so SQLite commits once and not after each row.
    db().transaction([&] { fill(); });
    RecurringScheduleWriteService::Dependencies writeDeps;
    writeDeps.db = &db();
    writes_ = std::make_unique<RecurringScheduleWriteService>(writeDeps);
    rounds_ = std::make_unique<SessionCycleRoundService>(
        SessionCycleRoundService::Dependencies{&db(), &notifications_, [] { return kScheduleBenchNow; }});
    ScheduleEngine::Dependencies deps;
    deps.db = &db();
    deps.notifications = &notifications_;
    deps.writes = writes_.get();
    deps.rounds = rounds_.get();
    deps.clock = [] { return kScheduleBenchNow; };
    engine_ = std::make_unique<ScheduleEngine>(deps);
  }

  void fill() {
    DatabaseConnection& c = db();
    // Five months before the bench's clock, so every slot has already started on the first day of
    // the horizon.
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    for (int g = 0; g < kScheduleGroups; ++g) {
      const QString group = QStringLiteral("g%1").arg(g);
      c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date) VALUES (?, '1', ?, ?)",
                {group, QStringLiteral("مجموعة %1").arg(g), start});
      // The two slots of a group lie three weekdays apart, so they never share a day: group 13
      // gets day 6 and day 2, both at 09:00 (8 + 13 % 12). Start hours run from 08:00 to 19:00.
      for (int k = 0; k < 2; ++k) {
        c.execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, starts_on) "
                  "VALUES (?, '1', ?, ?, ?, ?)",
                  {QStringLiteral("gs%1-%2").arg(g).arg(k), group, (g + 3 * k) % 7,
                   QStringLiteral("%1:00").arg(8 + g % 12, 2, 10, QChar(u'0')), start});
      }
    }
    // Private lessons start at half past, from 14:30 to 21:30, so none shares a start time with a
    // group lesson. Student 9 gets day 2 at 15:30.
    for (int s = 0; s < kSchedulePrivateStudents; ++s) {
      const QString student = QStringLiteral("st%1").arg(s);
      c.execute("INSERT INTO students (id, teacher_id, name, payment_type) VALUES (?, '1', ?, 'monthly')",
                {student, QStringLiteral("طالب %1").arg(s)});
      c.execute("INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on) "
                "VALUES (?, '1', ?, ?, ?, ?)",
                {QStringLiteral("ps%1").arg(s), student, s % 7,
                 QStringLiteral("%1:30").arg(14 + s % 8, 2, 10, QChar(u'0')), start});
    }
  }

  // The order of these members matters. The documents path needs the directory, and it has to be
  // in place when the database is opened. Destruction runs backwards: the engine goes before the
  // services it points to, and the database before its directory.
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  NoSessionNotifications notifications_;
  std::unique_ptr<RecurringScheduleWriteService> writes_;
  std::unique_ptr<SessionCycleRoundService> rounds_;
  std::unique_ptr<ScheduleEngine> engine_;
};

// Lessons created by the latest run on the empty table, kept for the summary line in main. It
// stays 0 when a benchmark filter leaves that run out.
int lastCreated = 0;

void materializeOnEmptyTable(benchmark::State& state) {
  ScheduleAccount& account = ScheduleAccount::instance();
  for (auto _ : state) {
    // Emptying the table is not part of the measurement, but each iteration needs it: without it,
    // the second one would find the lessons of the first and measure the repeat run.
    state.PauseTiming();
    account.db().execute("DELETE FROM sessions");
    state.ResumeTiming();
    lastCreated = account.engine().materializeRollingHorizonNow().created;
  }
  state.counters["created"] = lastCreated;
}

// The run ahead of the loop inserts whatever is missing, so the timed runs find every lesson in
// place even when this benchmark runs alone.
void materializeWithNothingToInsert(benchmark::State& state) {
  ScheduleAccount& account = ScheduleAccount::instance();
  (void)account.engine().materializeRollingHorizonNow();
  int existing = 0;
  for (auto _ : state) existing = account.engine().materializeRollingHorizonNow().existing;
  state.counters["existing"] = existing;
}

void quietScheduleBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  quorvi::pinLocalTimeZoneLookups();
  qInstallMessageHandler(quietScheduleBench);
  struct Target {
    const char* name;
    void (*run)(benchmark::State&);
    double ms;
  };
  const Target targets[] = {{"materialize_empty_table", materializeOnEmptyTable, 400.0},
                            {"materialize_nothing_to_insert", materializeWithNothingToInsert, 40.0}};
  for (const Target& t : targets)
    benchmark::RegisterBenchmark(t.name, t.run)->Unit(benchmark::kMillisecond)->Repetitions(quorvi::bench::repetitions(9))->ReportAggregatesOnly(true);
  // Takes the library's own flags, such as the filter, out of the arguments, so it has to come
  // before the run.
  benchmark::Initialize(&argc, argv);
  quorvi::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRolling horizon of 700 slots (%d lessons), median of 9 runs:\n", lastCreated);
  for (const Target& t : targets) {
    const auto it = reporter.medians.find(t.name);
    // A benchmark left out by the filter has no median, and its line is skipped.
    if (it == reporter.medians.end()) continue;
    std::printf("  %-32s %8.3f ms   target under %.0f ms: %s\n", t.name, it->second, t.ms,
                it->second < t.ms ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  // A missed target shows only in the printed text; the exit code is 0 either way.
  return 0;
}
