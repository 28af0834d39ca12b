/*
 * Turns each report request into a job for the runner and emits its outcome as a state back on the
 * app thread. Table reports go through loadTable() and run(), and a generation number decides
 * whether their result is still wanted. The performance dashboard looks in its own cache, then in
 * the memo shared between pages, and computes only when neither can serve it; its result is
 * matched by period key instead. Callbacks may arrive after the object is gone, so they test a
 * weak copy of alive_ before they touch any member.
 */
#include "features/reports/presentation/bloc/reports_cubit.h"

#include "core/di/async_support.h"

#include <QPromise>

#include <exception>
#include <utility>

namespace quorvi {

namespace {

// Without a runner of its own the state holder runs each job with its own
// use cases, on a later turn of this thread's event loop.
ReportsCubit::Runner deferredReportsRunner(ReportUseCases useCases) {
  // The use cases are copied into each posted job, so a job doesn't depend on the runner object
  // still existing when its turn comes.
  return [useCases = std::move(useCases)](ReportsCubit::Job job) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    postToAppThread([promise, useCases, job = std::move(job)] {
      try {
        job(useCases);
      } catch (...) {
        // Caught here so that the error travels in the future, where futureError() finds it, and
        // doesn't escape into the event loop. It has to be set before finish().
        promise->setException(std::current_exception());
      }
      promise->finish();
    });
    return done;
  };
}

}  // namespace

// The first parameters come from deps_.clock, not deps.clock, because deps has been moved from by
// then. This relies on deps_ being declared before currentParams_.
ReportsCubit::ReportsCubit(Dependencies deps)
    : SafeEmitMixin<Cubit<ReportsState>>(ReportsInitial{}),
      deps_(std::move(deps)),
      currentParams_(ReportParams::thisMonth(deps_.clock)) {
  if (!deps_.runner) deps_.runner = deferredReportsRunner(deps_.useCases);
}

// Expires the weak copies held by pending callbacks before the other members are destroyed.
ReportsCubit::~ReportsCubit() { alive_.reset(); }

// Runs call in a job and hands done exactly one Result once the job's future has finished. The job
// and the callback share the out slot, so it lives as long as either needs it.
template <class T>
QFuture<void> ReportsCubit::run(std::function<Result<T>(const ReportUseCases&)> call,
                                std::function<void(Result<T>)> done) {
  // Written by the job (maybe on another thread), read here once it ran.
  auto out = std::make_shared<std::optional<Result<T>>>();
  QFuture<void> ran;
  try {
    ran = deps_.runner([out, call = std::move(call)](const ReportUseCases& useCases) { out->emplace(call(useCases)); });
  } catch (...) {
    // A runner that throws instead of returning a future takes the same path as a failed job, so
    // done still gets its failure.
    ran = failedFuture(std::current_exception());
  }
  return thenOnAppThread(ran, [out, done = std::move(done)](const QFuture<void>& finished) {
    // A job that could not run (no connection, an error thrown past the
    // repository) is shown as a failure, never as a load that never ends.
    if (const std::exception_ptr error = futureError(finished)) {
      done(std::unexpected(DatabaseFailure(errorText(error))));
    } else if (!out->has_value()) {
      done(std::unexpected(DatabaseFailure(QStringLiteral("the report was not computed"))));
    } else {
      // A Result that holds the use case's own error also passes here unchanged; the branches
      // above cover only jobs that gave no Result.
      done(std::move(**out));
    }
  });
}

// The use case is named by a member pointer and looked up inside the job, so it comes from the set
// the runner passes in, which may belong to a worker thread, and not from deps_.
template <class T>
QFuture<void> ReportsCubit::loadTable(std::shared_ptr<UseCase<T, ReportParams>> ReportUseCases::* useCase,
                                      std::function<ReportsState(T, const ReportParams&, ReportType)> loaded) {
  // With a first load at generation 1, a second load started before it ends raises the counter to
  // 2, and the first result is dropped because 1 != 2. Performance loads raise the same counter,
  // so they drop pending table results too.
  const int generation = ++loadGeneration_;
  emit(ReportsLoading{currentParams_, currentType_});
  std::weak_ptr<bool> alive = alive_;
  return run<T>(
      [useCase, params = currentParams_](const ReportUseCases& useCases) { return (useCases.*useCase)->call(params); },
      [this, alive, generation, loaded = std::move(loaded)](Result<T> result) {
        // The order matters: loadGeneration_ is a member and may be read only once alive is known
        // to hold. Errors of an older load are dropped here as well.
        if (alive.expired() || generation != loadGeneration_) return;
        if (!result) {
          emit(ReportsError{result.error().message()});
          return;
        }
        // The current parameters and type are still those the job ran with, since a change of
        // either comes with a new load and so a new generation.
        emit(loaded(std::move(*result), currentParams_, currentType_));
      });
}

QFuture<void> ReportsCubit::loadReport() {
  // Each table case supplies its use case and the state that wraps its data; the general type
  // leaves this path for the cached performance load.
  switch (currentType_) {
    case ReportType::general:
      return loadPerformanceReport(
          PerformanceReportPeriod::custom(currentParams_.startDate(), currentParams_.endDate()));
    case ReportType::financial:
      return loadTable<FinancialDashboardData>(
          &ReportUseCases::financial,
          [](FinancialDashboardData data, const ReportParams&, ReportType) -> ReportsState {
            return FinancialDashboardLoaded{std::move(data)};
          });
    case ReportType::sessions:
      return loadTable<SessionsReportData>(
          &ReportUseCases::sessions, [](SessionsReportData data, const ReportParams& params, ReportType type) -> ReportsState {
            return SessionsReportLoaded{std::move(data), params, type};
          });
    case ReportType::students:
      return loadTable<StudentReportData>(
          &ReportUseCases::students, [](StudentReportData data, const ReportParams& params, ReportType type) -> ReportsState {
            return StudentsReportLoaded{std::move(data), params, type};
          });
    case ReportType::attendance:
      return loadTable<AttendanceReportData>(
          &ReportUseCases::attendance,
          [](AttendanceReportData data, const ReportParams& params, ReportType type) -> ReportsState {
            return AttendanceReportLoaded{std::move(data), params, type};
          });
    case ReportType::exams:
      return loadTable<ExamsReportData>(
          &ReportUseCases::exams, [](ExamsReportData data, const ReportParams& params, ReportType type) -> ReportsState {
            return ExamsReportLoaded{std::move(data), params, type};
          });
  }
  return readyFuture();
}

QFuture<void> ReportsCubit::changeTab() {
  // A repeated selection emits nothing and returns a finished future, even if the attendance load
  // is still running.
  if (currentType_ == ReportType::attendance) return readyFuture();
  currentType_ = ReportType::attendance;
  return loadReport();
}

QFuture<void> ReportsCubit::openTab(const ReportParams& params) {
  currentType_ = ReportType::attendance;
  currentParams_ = params;
  return loadReport();
}

QFuture<void> ReportsCubit::changePeriod(const ReportParams& params) {
  currentParams_ = params;
  return loadReport();
}

// Tries the sources in a fixed order: a computation of this page, its cache, the memo's kept
// dashboard, a computation another page has entered in the memo, and last a computation of its
// own. A forced refresh skips the cache and both memo lookups, but still joins a computation of
// this page.
QFuture<void> ReportsCubit::loadPerformanceReport(const PerformanceReportPeriod& period, bool forceRefresh) {
  const QString key = period.key();
  const PerformanceReportCache::Dashboard cached = cache_.cached(key);

  // The selection changes before any early return, so even a cached dashboard drops older table
  // results and becomes the period that publishPerformance() lets through.
  ++loadGeneration_;
  currentParams_ = ReportParams(period.start(), period.end());
  currentType_ = ReportType::general;
  selectedPerformancePeriod_ = period;

  if (const QFuture<void>* running = cache_.inFlight(key)) {
    // Joined: the running computation publishes its own outcome.
    const QFuture<void> joined = *running;
    if (cached) emit(PerformanceReportState{period, PerformanceReportStatus::refreshing, cached, std::nullopt});
    return joined;
  }
  if (cached && !forceRefresh) {
    emit(PerformanceReportState{period, PerformanceReportStatus::loaded, cached, std::nullopt});
    return readyFuture();
  }
  // Taken before the reads start: a write after it makes the result stale.
  const std::optional<DatabaseConnection::ContentStamp> stamp =
      deps_.memo && deps_.contentStamp ? deps_.contentStamp() : std::nullopt;
  const QDateTime askedAt = deps_.clock();
  if (!cached && !forceRefresh && deps_.memo) {
    if (PerformanceReportCache::Dashboard kept = deps_.memo->find(key, stamp, askedAt)) {
      // The cache takes its copy first, because the next line moves the pointer into the state.
      cache_.store(key, kept);
      emit(PerformanceReportState{period, PerformanceReportStatus::loaded, std::move(kept), std::nullopt});
      return readyFuture();
    }
  }

  auto settled = std::make_shared<QPromise<void>>();
  settled->start();
  // Entered before the state goes out, so a load of the same key made from then on joins this one
  // instead of starting a second.
  const int id = cache_.begin(key, settled->future());
  emit(PerformanceReportState{period,
                              cached ? PerformanceReportStatus::refreshing : PerformanceReportStatus::initialLoading,
                              cached, std::nullopt});
  std::weak_ptr<bool> alive = alive_;
  if (!cached && !forceRefresh && deps_.memo) {
    if (const std::optional<QFuture<void>> joined = deps_.memo->running(key, stamp)) {
      // Another page of the account computes this period over the same
      // content: its dashboard is shown once kept, or this page computes
      // its own when it failed.
      (void)thenOnAppThread(*joined, [this, alive, key, id, period, settled, stamp, askedAt,
                                      memo = deps_.memo](const QFuture<void>&) {
        struct Settle {
          std::shared_ptr<QPromise<void>> promise;
          ~Settle() { promise->finish(); }
        } settle{settled};
        if (alive.expired()) return;
        // The entry must go before loadPerformanceReport() is called below. Otherwise that call
        // would join settled, which itself waits for that call, and neither would ever finish.
        cache_.end(key, id);
        if (PerformanceReportCache::Dashboard kept = memo->find(key, stamp, askedAt)) {
          cache_.store(key, kept);
          publishPerformance(kept, period, PerformanceReportStatus::loaded);
          return;
        }
        const QFuture<void> own = loadPerformanceReport(period);
        // Gives the guard a throwaway promise to finish on return, so settled stays open until the
        // page's own computation has ended.
        settle.promise = std::make_shared<QPromise<void>>();
        settle.promise->start();
        (void)thenOnAppThread(own, [settled](const QFuture<void>&) { settled->finish(); });
      });
      return settled->future();
    }
  }
  // Entered in the memo only when there is a stamp to tell which content it was computed from;
  // otherwise the id stays 0.
  const int memoId = deps_.memo && stamp ? deps_.memo->began(key, *stamp, settled->future()) : 0;
  // The job starts after this step: on the runner's thread, or on a later
  // turn of this one.
  (void)run<PerformanceDashboard>(
      [period](const ReportUseCases& useCases) { return useCases.performance->call(period); },
      [this, alive, key, id, memoId, period, previous = cached, settled, stamp, askedAt,
       memo = deps_.memo](Result<PerformanceDashboard> result) {
        // Finished whatever happens, so every caller waiting is released.
        struct Settle {
          std::shared_ptr<QPromise<void>> promise;
          ~Settle() { promise->finish(); }
        } settle{settled};
        std::shared_ptr<const PerformanceDashboard> dashboard;
        if (result) {
          dashboard = std::make_shared<const PerformanceDashboard>(std::move(*result));
          // Kept before settled finishes, because pages waiting on that future look in the memo as
          // soon as it does. This uses the captured memo, not deps_, so the dashboard is kept even
          // when this object is gone.
          if (memo) memo->keep(key, stamp, askedAt, dashboard);
        }
        if (memo) memo->ended(key, memoId);
        // Nothing above this line touches this object; everything below does.
        if (alive.expired()) return;
        if (dashboard) {
          // Cached whether or not the period is still selected. If period A is asked for and then
          // B, A's dashboard is stored but not shown, and a return to A finds it here.
          cache_.store(key, dashboard);
          publishPerformance(dashboard, period, PerformanceReportStatus::loaded);
        } else {
          // A null dashboard means result holds an error, so error() is valid here. The dashboard
          // cached at the start stays on show if there was one.
          publishPerformance(previous, period,
                             previous ? PerformanceReportStatus::refreshError : PerformanceReportStatus::error,
                             result.error());
        }
        cache_.end(key, id);
      });
  return settled->future();
}

std::shared_ptr<const PerformanceDashboard> ReportsCubit::cachedPerformanceReport(
    const PerformanceReportPeriod& period) const {
  return cache_.cached(period.key());
}

// Emits only while the period is selected and the general type is shown. Both tests are needed:
// table loads change the type but leave selectedPerformancePeriod_ as it was.
void ReportsCubit::publishPerformance(const PerformanceReportCache::Dashboard& dashboard,
                                      const PerformanceReportPeriod& period, PerformanceReportStatus status,
                                      std::optional<Failure> failure) {
  if (!selectedPerformancePeriod_ || selectedPerformancePeriod_->key() != period.key() ||
      currentType_ != ReportType::general)
    return;
  emit(PerformanceReportState{period, status, dashboard, std::move(failure)});
}

}  // namespace quorvi
