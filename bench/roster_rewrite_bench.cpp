// The performance dashboard of a month whose group lessons lost their stored
// rosters (as after a restore of an account that kept none): the read
// writes them again. Each run removes the month's roster rows, then times
// the month's dashboard on a worker connection, as the reports compute it.
// The account is the year of the report benchmarks (200 groups of 15
// students, two lessons a week), or, with QUORVI_ROSTER_BENCH_ACCOUNT=<an
// account file>, that file (the bench writes to it: point it at a copy).
// Prints the median against its target.
#include "core/database/app_database.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/domain/performance_dashboard_calculator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"
#include "year_of_lessons_account.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace quorvi;

class RosterBenchAccount {
public:
  static RosterBenchAccount& instance() {
    if (!held()) held().reset(new RosterBenchAccount);
    return *held();
  }
  /// The database goes while the application object still exists.
  static void release() { held().reset(); }

  [[nodiscard]] PerformanceReportPeriod month() const { return PerformanceReportPeriod::month(now_); }

  /// Removes the month's group-lesson rosters; the rows removed.
  qint64 dropMonthRosters() {
    const auto period = month();
    return app_->connection().execute(
        "DELETE FROM group_session_roster WHERE session_id IN (SELECT id FROM sessions WHERE group_id IS NOT NULL "
        "AND scheduled_at BETWEEN ? AND ?)",
        {period.start(), period.end()});
  }
  qint64 rosterRows() { return app_->connection().scalar("SELECT COUNT(*) FROM group_session_roster")->toInt64(); }

  PerformanceDashboard dashboard() {
    const PerformancePeriodDataSource periods(*worker_, std::make_shared<FollowUpProjectionReaderImpl>(), [this] { return now_; });
    const PerformanceDashboardDataSource source(periods);
    return source.dashboard(month(), now_);
  }

  int lessonsOfMonth() {
    const auto period = month();
    return static_cast<int>(app_->connection()
                                .scalar("SELECT COUNT(*) FROM sessions WHERE group_id IS NOT NULL AND scheduled_at "
                                        "BETWEEN ? AND ?",
                                        {period.start(), period.end()})
                                ->toInt64());
  }

private:
  static std::unique_ptr<RosterBenchAccount>& held() {
    static std::unique_ptr<RosterBenchAccount> account;
    return account;
  }

  RosterBenchAccount() {
    const QString file = qEnvironmentVariable("QUORVI_ROSTER_BENCH_ACCOUNT");
    if (!file.isEmpty()) {
      const QFileInfo info(file);
      documents_.emplace(info.absolutePath());
      app_ = AppDatabase::forUser(info.completeBaseName().mid(QStringLiteral("tavrin_").size()));
      now_ = QDateTime::currentDateTime();
      (void)app_->connection().scalar("SELECT 1");
    } else {
      documents_.emplace(dir_.path());
      app_ = AppDatabase::forUser(QStringLiteral("bench"));
      now_ = QDateTime(QDate(2026, 3, 18), QTime(20, 0));
      auto& c = app_->connection();
      std::fprintf(stderr, "Filling the account...\n");
      c.transaction([&] { (void)bench::fillYearOfLessons(c, now_, true); });
      c.execute("ANALYZE");
    }
    worker_ = app_->openWorkerConnection();
    // The first read writes every roster the month lacks; later runs only
    // what they removed.
    (void)dashboard();
    std::fprintf(stderr, "%d group lessons this month, %lld roster rows\n", lessonsOfMonth(),
                 static_cast<long long>(rosterRows()));
  }

  QDateTime now_;
  QTemporaryDir dir_;
  std::optional<ScopedDocumentsPath> documents_;
  std::unique_ptr<AppDatabase> app_;
  std::unique_ptr<DatabaseConnection> worker_;
};

template <class Run>
void afterRostersWentMissing(benchmark::State& state, Run run) {
  auto& account = RosterBenchAccount::instance();
  const qint64 before = account.rosterRows();
  for (auto _ : state) {
    if (account.dropMonthRosters() == 0) return state.SkipWithError("the month has no rosters to remove");
    QElapsedTimer t;
    t.start();
    run(account);
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    if (const qint64 after = account.rosterRows(); after != before) {
      std::fprintf(stderr, "roster rows: %lld before, %lld after\n", static_cast<long long>(before),
                   static_cast<long long>(after));
      return state.SkipWithError("the rosters were not written again");
    }
  }
}

void BM_MonthDashboardAfterRostersWentMissing(benchmark::State& state) {
  afterRostersWentMissing(state, [&](RosterBenchAccount& a) {
    if (a.dashboard().students.empty()) state.SkipWithError("the month's dashboard has no students");
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  pinLocalTimeZoneLookups();
  (void)RosterBenchAccount::instance();
  const int repeats = bench::repetitions(9);
  const std::vector<bench::TargetedBenchmark> runs = {
      {"BM_MonthDashboardAfterRostersWentMissing", &BM_MonthDashboardAfterRostersWentMissing, 1000.0},
  };
  for (const auto& b : runs)
    benchmark::RegisterBenchmark(b.name, b.run)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(repeats)
        ->ReportAggregatesOnly(true);
  benchmark::Initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nA month after its rosters went missing, median of %d runs:\n", repeats);
  for (const auto& b : runs)
    if (const auto it = reporter.medians.find(b.name); it != reporter.medians.end())
      std::printf("  %-44s %8.1f ms  (target under %.0f ms)  %s\n", b.name, it->second, b.targetMs,
                  it->second < b.targetMs ? "met" : "MISSED");
  benchmark::Shutdown();
  RosterBenchAccount::release();
  return 0;
}
