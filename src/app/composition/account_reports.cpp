// The report entries whose recipes reach into the finance and performance
// features: the reports repository and the reports state holder.

#include "app/composition/account_reports.h"

#include "app/composition/account_scope_registrations.h"

#include "core/database/app_database.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/database_read_worker.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/database_connection.h"
#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/platform/process_memory.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_dashboard_slice_cache.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/domain/student_monthly_performance.h"
#include "features/performance/domain/student_performance_calculator.h"
#include "features/performance/data/services/top_performers_service.h"
#include "features/reports/data/daily_attendance_reader.h"
#include "features/reports/data/reports_local_data_source.h"
#include "features/reports/data/reports_repository_impl.h"
#include "features/reports/domain/daily_tally_reads.h"
#include "features/reports/domain/report_use_cases.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/bloc/student_general_report/student_report_performance_reads.h"

#include <stdexcept>

namespace quorvi {

namespace {

// Wires the report repositories and runs report reads away from the calling thread. One helper
// fills the repository's dependencies, both for the repository kept in the service locator and for
// the short-lived set built for each worker report. The cubit's runner and the student score reads
// hold the account database weakly and lock it per call, then hand the worker a connection opened
// for that one piece of work. The daily tally reads instead post to a shared read worker and
// answer through a callback. Recipes look up their services when first asked for, not at
// registration.
ReportsRepositoryImpl::Dependencies reportsDependencies(ReportsLocalDataSource& reports, FinanceReadRepository& finance,
                                                        const TopPerformersService& top,
                                                        const PerformanceDashboardDataSource& dashboards) {
  // The result keeps raw pointers and lambdas that capture by reference, so all four arguments
  // must outlive any repository built from it. WorkerReports meets this through its member order;
  // registerReportsRepository depends on the locator keeping those instances alive.
  return ReportsRepositoryImpl::Dependencies{
      .reports = &reports,
      .finance = &finance,
      .topPerformers =
          [&top](const QDateTime& from, const QStringList& ids, const QDateTime& to) {
            std::vector<std::pair<QString, StudentPerformanceResult>> out;
            // Entries are moved from while looping, so the id and result are not duplicated and
            // the pairs keep the order compute gave.
            for (TopPerformerEntry& entry : top.compute(from, ids, to))
              out.emplace_back(std::move(entry.studentId), std::move(entry.result));
            return out;
          },
      .dashboardInput = [&dashboards](const PerformanceReportPeriod& period,
                                      const QDateTime& now) { return dashboards.load(period, now); },
      .dashboard = [&dashboards](const PerformanceReportPeriod& period,
                                 const QDateTime& now) { return dashboards.dashboard(period, now); },
  };
}

// The lessons' follow-up projections for reads on worker threads: the
// reader holds nothing, so they all share one.
std::shared_ptr<const FollowUpProjectionReader> workerFollowUpProjections() {
  // A function-local static is initialized once even when several workers arrive together, and the
  // shared_ptr count is atomic, so handing out copies needs no lock. This holds only while the
  // reader has no state of its own.
  static const std::shared_ptr<const FollowUpProjectionReader> reader =
      std::make_shared<const FollowUpProjectionReaderImpl>();
  return reader;
}

// A reports repository and all it reads through, over one connection: made
// on a worker thread for one report, used and dropped there.
struct WorkerReports {
  // Members are initialized in declaration order, whatever the order written here. Each takes the
  // address of, or a reference to, ones declared above it: finance needs rates, top and dashboards
  // need periods. Moving a declaration below its user would pass on an object not yet constructed.
  WorkerReports(DatabaseConnection& db, std::shared_ptr<PerformanceDashboardSliceCache> slices)
      : rates(db.dao<ExchangeRatesDao>(), nullptr, {}),
        finance(FinanceReadRepositoryImpl::Dependencies{.database = &db, .rates = &rates}),
        local(db.dao<ReportsDao>()),
        periods(db, workerFollowUpProjections()),
        top(periods),
        dashboards(periods, std::move(slices)),
        repository(reportsDependencies(local, finance, top, dashboards)) {}

  // Stored and built-in rates only: a report never calls the network.
  ExchangeRateService rates;
  FinanceReadRepositoryImpl finance;
  ReportsLocalDataSourceImpl local;
  PerformancePeriodDataSource periods;
  TopPerformersService top;
  PerformanceDashboardDataSource dashboards;
  // Declared last, so it is destroyed first, while everything it points at still exists. Its
  // pointers aim at sibling members, so the whole struct has to stay where it was built: a copy or
  // move would still point into the old one.
  ReportsRepositoryImpl repository;
};

// Runs `read` on a worker thread over a connection of its own to the
// account's file, closed on that thread; a closed account fails at once.
template <class T, class F>
QFuture<T> readOnWorker(const std::weak_ptr<AppDatabase>& account, F read) {
  // The lock lasts just for this call, long enough to open the connection. The queued task carries
  // the connection and not the AppDatabase pointer.
  const std::shared_ptr<AppDatabase> db = account.lock();
  // Failure comes back inside the future, so callers handle a closed account the same way as a
  // read that throws on the worker.
  if (!db) return failedFuture<T>(std::make_exception_ptr(std::runtime_error("the account's database is closed")));
  std::shared_ptr<DatabaseConnection> connection = db->openWorkerConnection();
  return runOnWorkerThread([connection = std::move(connection), read = std::move(read)]() mutable -> T {
    // The result is complete before the connection is dropped, so T must own its data: anything
    // still referring to the connection would dangle once the next line runs.
    T out = read(*connection);
    connection.reset();
    return out;
  });
}

}  // namespace

// Each report runs on a worker thread over a connection of its own to the
// account's file, so a year's report never holds up the window.
ReportsCubit::Runner workerReportsRunner(std::weak_ptr<AppDatabase> account,
                                         std::shared_ptr<PerformanceDashboardSliceCache> slices) {
  // The weak capture lets a long-lived cubit hold this runner without keeping the account open.
  // The slices pointer is copied into each job, so the cache outlasts a job still running after
  // the cubit is gone.
  return [account, slices](ReportsCubit::Job job) -> QFuture<void> {
    const std::shared_ptr<AppDatabase> db = account.lock();
    // Unlike readOnWorker, this throws out of the runner call itself, before any future exists, so
    // the caller has to be ready for both an exception here and a failed future later.
    if (!db) throw std::runtime_error("the account's database is closed");
    std::shared_ptr<DatabaseConnection> connection = db->openWorkerConnection();
    return runOnWorkerThread([connection = std::move(connection), slices, job = std::move(job)]() mutable {
      {
        // The inner block ends the repository and its readers before the connection they refer to
        // is reset, and both are gone before freed memory is released. Merging the scopes would
        // break that order.
        WorkerReports reports(*connection, slices);
        // The use cases stand on a repository local to this block, so the job must finish with
        // them before it returns and must not store them.
        job(ReportUseCases::over(reports.repository));
      }
      // Closed on the thread that used it.
      connection.reset();
      // A report's rows and sums are freed by now; their pages would stay
      // with this thread's arena.
      releaseFreedMemory();
    });
  };
}

void registerReportsRepository(ServiceLocator& l) {
  // Nothing is resolved until the first request, so the four services may be registered after this
  // call, as long as they are present by then.
  l.registerLazySingleton<ReportsRepository>([] {
    ServiceLocator& locator = sl();
    return std::make_shared<ReportsRepositoryImpl>(
        reportsDependencies(locator.get<ReportsLocalDataSource>(), locator.get<FinanceReadRepository>(),
                            locator.get<TopPerformersService>(), locator.get<PerformanceDashboardDataSource>()));
  });
}

void registerReportsStateHolder(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<PerformanceDashboardMemo>([] { return std::make_shared<PerformanceDashboardMemo>(); });
  l.registerLazySingleton<PerformanceDashboardSliceCache>(
      [] { return std::make_shared<PerformanceDashboardSliceCache>(); });
  // A factory gives each request a new cubit, while the memo and slice cache above are singletons,
  // so a reopened report screen can reuse what an earlier cubit left there.
  l.registerFactory<ReportsCubit>([account = std::weak_ptr<AppDatabase>(db)] {
    ServiceLocator& locator = sl();
    ReportsCubit::Dependencies deps{
        .useCases =
            ReportUseCases{
                .financial = locator.getShared<GetFinancialDashboardReport>(),
                .students = locator.getShared<GetStudentsReport>(),
                .sessions = locator.getShared<GetSessionsReport>(),
                .attendance = locator.getShared<GetAttendanceReport>(),
                .exams = locator.getShared<GetExamsReport>(),
                .performance = locator.getShared<GetPerformanceDashboard>(),
            },
        .runner = workerReportsRunner(account, locator.getShared<PerformanceDashboardSliceCache>()),
        .memo = locator.getShared<PerformanceDashboardMemo>(),
        .contentStamp = [account]() -> std::optional<DatabaseConnection::ContentStamp> {
          // A closed account gives an empty stamp instead of throwing, so the caller must treat
          // "no stamp" as a normal answer.
          const std::shared_ptr<AppDatabase> db = account.lock();
          return db ? db->connection().contentStamp() : std::nullopt;
        },
    };
    return std::make_unique<ReportsCubit>(std::move(deps));
  });
}

// A student's history of scores grows with the account: each read runs on a
// worker with a connection of its own.
void registerStudentReportPerformanceReads(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<StudentReportPerformanceReads>([account = std::weak_ptr<AppDatabase>(db)] {
    return std::make_shared<StudentReportPerformanceReads>(StudentReportPerformanceReads{
        .overall =
            [account](const QDateTime& from, const QString& studentId, const QDateTime& to) {
              // The arguments are captured by value because the read runs after this call has
              // returned. The data source is built inside the task, since it needs the worker's
              // connection.
              return readOnWorker<StudentPerformanceResult>(account, [from, studentId, to](DatabaseConnection& c) {
                const PerformancePeriodDataSource source(c, workerFollowUpProjections());
                return StudentPerformanceCalculator::overallScore(source.projectionsForStudent(from, studentId, to));
              });
            },
        .month =
            [account](const QDateTime& month, const QString& studentId) {
              return readOnWorker<StudentPerformanceResult>(account, [month, studentId](DatabaseConnection& c) {
                const PerformancePeriodDataSource source(c, workerFollowUpProjections());
                return StudentMonthlyPerformance::forMonth(source, month, studentId);
              });
            },
    });
  });
}

// A day's payments and lessons grow with the account's busiest days: both
// reads run on the database read worker.
void registerDailyTallyReads(ServiceLocator& l) {
  l.registerLazySingleton<DailyTallyReads>([] {
    // Held weakly so these reads do not prolong the worker's life; each call locks it again and
    // can find it gone.
    std::weak_ptr<DatabaseReadWorker> worker = sl().getShared<DatabaseReadWorker>();
    // Generic because the two callbacks carry different result types. It calls done at once on the
    // caller's thread, so a caller may get its answer before the read function returns.
    auto failClosed = [](auto& done) {
      done(std::unexpected(Failure(FailureKind::Database, QStringLiteral("the account's database is closed"))));
    };
    return std::make_shared<DailyTallyReads>(DailyTallyReads{
        .payments =
            [worker, failClosed](const QDateTime& day, DailyTallyReads::Done<DailyPaymentsRead> done) {
              const std::shared_ptr<DatabaseReadWorker> reads = worker.lock();
              if (!reads) return failClosed(done);
              // done is moved only on this path, after the closed check, so it is handed over
              // once: either to failClosed or to the worker.
              reads->post<DailyPaymentsRead>(
                  [day](DatabaseConnection& c) -> Result<DailyPaymentsRead> { return readDailyPayments(c, day); },
                  std::move(done));
            },
        .attendance =
            [worker, failClosed](const QDateTime& day, DailyTallyReads::Done<DailyAttendanceTally> done) {
              const std::shared_ptr<DatabaseReadWorker> reads = worker.lock();
              if (!reads) return failClosed(done);
              reads->post<DailyAttendanceTally>(
                  [day](DatabaseConnection& c) -> Result<DailyAttendanceTally> {
                    return DailyAttendanceReader(c).load(day);
                  },
                  std::move(done));
            },
    });
  });
}

// Gathers the day in steps: payments, then names, then reversals, then the tally. Only the
// reversals step is guarded; an exception from the payment or student queries leaves the function.
Result<DailyPaymentsRead> readDailyPayments(DatabaseConnection& c, const QDateTime& day) {
  std::vector<Payment> payments = c.dao<PaymentDao>().getPaymentsByCashDay(day);
  QStringList studentIds;
  QStringList paymentIds;
  for (const Payment& p : payments) {
    // Students are listed once, payments every time. Payments p1 and p2 from s1 and p3 from s2
    // give student ids [s1, s2] and payment ids [p1, p2, p3].
    if (!studentIds.contains(p.studentId)) studentIds.append(p.studentId);
    paymentIds.append(p.id);
  }
  QHash<QString, QString> names;
  // A student the query does not return simply has no entry in names.
  for (const StudentData& s : c.dao<StudentDao>().getStudentsByIds(studentIds)) names.insert(s.id, s.name);
  DailyPaymentsRead read;
  QHash<QString, qint64> reversed;
  // A day without payments skips the finance read, leaving the reversals empty and no error set,
  // and still builds a tally.
  if (!payments.empty()) {
    try {
      // Constructed inside the try so that a throwing constructor is also reported as a reversals
      // error. No exchange rates are passed for this read.
      FinanceReadRepositoryImpl finance(FinanceReadRepositoryImpl::Dependencies{.database = &c});
      Result<QHash<QString, qint64>> amounts = finance.getReversedAmountsForPayments(paymentIds);
      // A failed Result and a thrown exception end in the same field. If p1 had 200 reversed,
      // success passes {p1: 200} to the tally; either failure passes an empty map, so
      // reversalsError is what tells that apart from a day with no reversals.
      if (amounts) reversed = std::move(*amounts);
      else read.reversalsError = amounts.error().message();
    } catch (const std::exception& e) {
      read.reversalsError = QString::fromUtf8(e.what());
    }
  }
  read.tally = DailyPaymentsTally::build(day, payments, reversed, names);
  return read;
}

}  // namespace quorvi
