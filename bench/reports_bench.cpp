// The reports over the house account as the main road grows it: 200 groups
// of 15 students with two weekly lessons over the last year, every past
// lesson recorded with one attendance row per member (about 312,000 rows),
// a teacher rating and a homework flag on every other row.
//
// Measured, each against its target:
// - GetAttendanceReport over a worker connection, for the current month and
//   for the last twelve months (every log row of the year);
// - ReportsCubit.loadPerformanceReport of the current month, from the call
//   until the state holder shows it loaded, with the app's worker runner
//   and the event loop running (a new state holder each time, so nothing
//   is cached);
// - beside it, the UI thread's longest pause while a twelve-month dashboard
//   loads (the largest gap between ticks of a 5 ms timer), its median over
//   the loads against the target, the worst one beside it.
#include "app/composition/account_reports.h"
#include "core/database/app_database.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/database_connection.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/reports/data/reports_local_data_source.h"
#include "features/reports/data/reports_repository_impl.h"
#include "features/reports/domain/report_use_cases.h"
#include "features/reports/presentation/bloc/reports_cubit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "median_reporter.h"
#include "year_of_lessons_account.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

constexpr double kLongestPauseTargetMs = 50.0;

class ReportsBenchAccount {
public:
  static ReportsBenchAccount& instance() {
    static ReportsBenchAccount account;
    return account;
  }
  [[nodiscard]] QDateTime now() const { return now_; }
  [[nodiscard]] std::shared_ptr<AppDatabase> app() const { return app_; }
  DatabaseConnection& worker() { return *worker_; }
  qint64 yearLogRows = 0;

  [[nodiscard]] ReportParams lastTwelveMonths() const {
    return ReportParams::forDays(now_.date().addMonths(-12).addDays(1), now_.date());
  }

private:
  ReportsBenchAccount() {
    auto& c = app_->connection();
    std::fprintf(stderr, "Filling the account...\n");
    c.transaction([&] { fill(c); });
    c.execute("ANALYZE");
    worker_ = app_->openWorkerConnection();
  }

  void fill(DatabaseConnection& c) { yearLogRows += bench::fillYearOfLessons(c, now_, false); }

  // The app's reports read the system clock: the account is laid out
  // around the real now.
  QDateTime now_ = QDateTime::currentDateTime();
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::shared_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  std::unique_ptr<DatabaseConnection> worker_;
};

void runAttendanceReport(benchmark::State& state, const ReportParams& params, size_t minimumLogs) {
  auto& account = ReportsBenchAccount::instance();
  DatabaseConnection& db = account.worker();
  ExchangeRateService rates(db.dao<ExchangeRatesDao>(), nullptr, {});
  FinanceReadRepositoryImpl finance(FinanceReadRepositoryImpl::Dependencies{.database = &db, .rates = &rates});
  ReportsLocalDataSourceImpl local(db.dao<ReportsDao>());
  ReportsRepositoryImpl repository(ReportsRepositoryImpl::Dependencies{.reports = &local, .finance = &finance});
  GetAttendanceReport useCase(repository);
  for (auto _ : state) {
    const auto report = useCase.call(params);
    if (!report || report->logs.size() < minimumLogs) {
      state.SkipWithError("the window's attendance is missing");
      break;
    }
    benchmark::DoNotOptimize(report);
  }
}

void BM_GetAttendanceReportCurrentMonth(benchmark::State& state) {
  runAttendanceReport(state, ReportParams::thisMonth(), 1);
}

void BM_GetAttendanceReportLastTwelveMonths(benchmark::State& state) {
  auto& account = ReportsBenchAccount::instance();
  runAttendanceReport(state, account.lastTwelveMonths(), size_t(account.yearLogRows) * 9 / 10);
}

// Loads the period on a new state holder; answers whether it showed as
// loaded, and the UI thread's longest pause meanwhile.
bool loadThroughCubit(const PerformanceReportPeriod& period, double* longestPauseMs) {
  auto& account = ReportsBenchAccount::instance();
  ReportsCubit cubit(ReportsCubit::Dependencies{.runner = workerReportsRunner(account.app())});
  QEventLoop loop;
  bool loaded = false;
  Subscription subscription = cubit.listen([&](const ReportsState& s) {
    const auto* performance = std::get_if<PerformanceReportState>(&s);
    if (performance == nullptr) return;
    if (performance->status == PerformanceReportStatus::loaded || performance->status == PerformanceReportStatus::error) {
      loaded = performance->status == PerformanceReportStatus::loaded;
      loop.quit();
    }
  });
  QTimer ticks;
  ticks.setInterval(5);
  QElapsedTimer sinceTick;
  double longest = 0;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
    sinceTick.restart();
  });
  ticks.start();
  sinceTick.start();
  (void)cubit.loadPerformanceReport(period);
  loop.exec();
  longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
  if (longestPauseMs) *longestPauseMs = longest;
  return loaded;
}

// The longest pause of each year's load.
std::vector<double> gYearPausesMs;

void BM_ReportsCubitLoadPerformanceReportMonth(benchmark::State& state) {
  const PerformanceReportPeriod month = PerformanceReportPeriod::month(ReportsBenchAccount::instance().now());
  for (auto _ : state) {
    if (!loadThroughCubit(month, nullptr)) {
      state.SkipWithError("the dashboard did not load");
      break;
    }
  }
}

void BM_ReportsCubitLoadPerformanceReportYear(benchmark::State& state) {
  const ReportParams year = ReportsBenchAccount::instance().lastTwelveMonths();
  const PerformanceReportPeriod period = PerformanceReportPeriod::custom(year.startDate(), year.endDate());
  for (auto _ : state) {
    double pause = 0;
    if (!loadThroughCubit(period, &pause)) {
      state.SkipWithError("the dashboard did not load");
      break;
    }
    gYearPausesMs.push_back(pause);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // As the app's entry point does: local times without a look at the zone
  // file each time.
  pinLocalTimeZoneLookups();
  QCoreApplication app(argc, argv);
  auto& account = ReportsBenchAccount::instance();
  // The first dashboard writes the rosters the account still lacks; done
  // before the figures, as the app has done it long before.
  {
    const ReportParams year = account.lastTwelveMonths();
    (void)loadThroughCubit(PerformanceReportPeriod::custom(year.startDate(), year.endDate()), nullptr);
  }
  std::fprintf(stderr, "%lld attendance rows in the year\n", static_cast<long long>(account.yearLogRows));
  const int rc = quorvi::bench::runAgainstTarget(
      argc, argv, "Reports (worker connection; the state holder with the event loop running)",
      {{"BM_GetAttendanceReportCurrentMonth", &BM_GetAttendanceReportCurrentMonth, 150.0},
       {"BM_GetAttendanceReportLastTwelveMonths", &BM_GetAttendanceReportLastTwelveMonths, 1500.0},
       {"BM_ReportsCubitLoadPerformanceReportMonth", &BM_ReportsCubitLoadPerformanceReportMonth, 300.0, true},
       {"BM_ReportsCubitLoadPerformanceReportYear", &BM_ReportsCubitLoadPerformanceReportYear, 2500.0, true}},
      150.0);
  if (!gYearPausesMs.empty()) {
    // Per load its longest pause; the median of those against the target,
    // the worst beside it (a loaded machine adds gaps of its own).
    std::vector<double> pauses = gYearPausesMs;
    std::sort(pauses.begin(), pauses.end());
    const double median = pauses[pauses.size() / 2];
    std::printf("  %-40s %8.1f ms  (target under %.1f ms)  %s  (worst of %zu loads: %.1f ms)\n",
                "UI thread's longest pause, year's load", median, kLongestPauseTargetMs,
                median < kLongestPauseTargetMs ? "met" : "MISSED", pauses.size(), pauses.back());
  }
  return rc;
}
