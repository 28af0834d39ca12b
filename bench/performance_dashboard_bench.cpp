// The performance dashboard over the house account as the main road grows
// it: 200 groups of 15 students with two weekly lessons over a year (about
// 20,800 lessons), every past lesson recorded with one attendance row per
// member (312,000 rows), a teacher rating and a homework flag on every other
// row, and a monthly exam per group with every member's score. Measured:
// the dashboard built as it is read, on a worker connection of the account, for the current
// month (with the month before) and for the last twelve months as a custom
// range (with the year before). The first load, which writes the rosters the
// account still lacks, is printed apart. Prints each median against its target.
// QUORVI_BENCH_KEEP_ACCOUNT=<file> keeps a copy of the filled account there.
#include "core/database/app_database.h"
#include "core/platform/app_directories.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/domain/performance_dashboard_calculator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"
#include "year_of_lessons_account.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

class PerformanceBenchAccount {
public:
  static PerformanceBenchAccount& instance() {
    static PerformanceBenchAccount account;
    return account;
  }
  [[nodiscard]] QDateTime now() const { return now_; }
  double firstLoadMs = 0;
  int lastStudents = 0;

  PerformanceDashboard dashboard(const PerformanceReportPeriod& period) {
    const PerformancePeriodDataSource periods(*worker_, std::make_shared<FollowUpProjectionReaderImpl>(), [this] { return now_; });
    const PerformanceDashboardDataSource source(periods);
    return source.dashboard(period, now_);
  }
  [[nodiscard]] PerformanceReportPeriod lastTwelveMonths() const {
    return PerformanceReportPeriod::custom(now_.addMonths(-12).addDays(1), now_);
  }

private:
  PerformanceBenchAccount() {
    auto& c = app_->connection();
    std::fprintf(stderr, "Filling the account...\n");
    c.transaction([&] { fill(c); });
    c.execute("ANALYZE");
    worker_ = app_->openWorkerConnection();
    QElapsedTimer t;
    t.start();
    lastStudents = static_cast<int>(dashboard(lastTwelveMonths()).students.size());
    firstLoadMs = double(t.nsecsElapsed()) / 1e6;
    // QUORVI_BENCH_KEEP_ACCOUNT=<file>: a copy of the filled account, for
    // bench_performance_dashboard_file and profilers.
    if (const QString keep = qEnvironmentVariable("QUORVI_BENCH_KEEP_ACCOUNT"); !keep.isEmpty())
      c.execute("VACUUM INTO ?", {keep});
  }

  void fill(DatabaseConnection& c) { (void)bench::fillYearOfLessons(c, now_, true); }

  QDateTime now_ = QDateTime(QDate(2026, 3, 18), QTime(20, 0));
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  std::unique_ptr<DatabaseConnection> worker_;
};

void runPerformanceDashboard(benchmark::State& state, const PerformanceReportPeriod& period) {
  auto& account = PerformanceBenchAccount::instance();
  for (auto _ : state) {
    const auto dashboard = account.dashboard(period);
    if (dashboard.students.empty() || dashboard.lessonStatistics.happened == 0)
      state.SkipWithError("the period's lessons are missing");
    benchmark::DoNotOptimize(dashboard);
  }
}

void BM_PerformanceDashboardCurrentMonth(benchmark::State& state) {
  runPerformanceDashboard(state, PerformanceReportPeriod::month(PerformanceBenchAccount::instance().now()));
}
void BM_PerformanceDashboardLastTwelveMonths(benchmark::State& state) {
  runPerformanceDashboard(state, PerformanceBenchAccount::instance().lastTwelveMonths());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  (void)PerformanceBenchAccount::instance();
  const int rc = quorvi::bench::runAgainstTarget(
      argc, argv, "Performance dashboard (built as it is read, worker connection)",
      {{"BM_PerformanceDashboardCurrentMonth", &BM_PerformanceDashboardCurrentMonth, 250.0},
       {"BM_PerformanceDashboardLastTwelveMonths", &BM_PerformanceDashboardLastTwelveMonths, 2500.0}},
      250.0);
  std::printf("  %-40s %8.1f ms  (first load of twelve months, rosters written by it; %d students)\n",
              "BM_PerformanceDashboardLastTwelveMonths first", PerformanceBenchAccount::instance().firstLoadMs,
              PerformanceBenchAccount::instance().lastStudents);
  return rc;
}
