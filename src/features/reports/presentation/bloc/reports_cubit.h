#pragma once

#include "core/bloc/cubit.h"
#include "features/reports/domain/report_use_cases.h"
#include "features/reports/presentation/bloc/performance_dashboard_memo.h"
#include "features/reports/presentation/bloc/performance_report_cache.h"
#include "features/reports/presentation/bloc/reports_state.h"

#include <QDateTime>
#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

/// The state holder of the Reports section: the selected report type and
/// parameters, the loads of the report use cases, and a per-period cache of
/// performance dashboards (a running computation is joined, and a result is
/// published only while its period is selected).
///
/// Reports grow with the account, so each load runs through the runner:
/// in the app on a worker thread, against use cases over a connection of
/// its own; the outcome is published here, on the UI thread. Of the other
/// loads only the newest publishes. Closed, it publishes nothing, while a
/// running computation still fills the cache.
class ReportsCubit final : public SafeEmitMixin<Cubit<ReportsState>> {
public:
  using Job = std::function<void(const ReportUseCases&)>;
  /// Runs `job` with use cases of its own; the future finishes once it has
  /// run (what it throws fails the future).
  using Runner = std::function<QFuture<void>(Job job)>;

  struct Dependencies {
    ReportUseCases useCases;
    /// None: the jobs run with `useCases` on this thread, each on a later
    /// turn of the event loop.
    Runner runner;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// The account's dashboards, shared with its other reports pages; none:
    /// only this state holder's own cache.
    std::shared_ptr<PerformanceDashboardMemo> memo;
    /// The account file's content stamp as the UI connection sees it.
    std::function<std::optional<DatabaseConnection::ContentStamp>()> contentStamp;
  };

  explicit ReportsCubit(Dependencies deps);
  ~ReportsCubit() override;

  /// Loads the report of the current type for the current parameters; the
  /// future finishes once the outcome is published.
  QFuture<void> loadReport();
  /// Selects the attendance report and loads it, unless it was selected.
  QFuture<void> changeTab();
  /// Selects the attendance report with `params` and loads it.
  QFuture<void> openTab(const ReportParams& params);
  /// Keeps the type, takes `params` and loads.
  QFuture<void> changePeriod(const ReportParams& params);

  /// Shows the dashboard of `period`: the cached one, or a computed one (a
  /// forced refresh recomputes a cached period). The future finishes when
  /// the dashboard shown for this call is settled.
  QFuture<void> loadPerformanceReport(const PerformanceReportPeriod& period, bool forceRefresh = false);
  /// The cached dashboard of the period's key, or null.
  [[nodiscard]] std::shared_ptr<const PerformanceDashboard> cachedPerformanceReport(
      const PerformanceReportPeriod& period) const;

  [[nodiscard]] const ReportParams& currentParams() const { return currentParams_; }
  [[nodiscard]] ReportType currentType() const { return currentType_; }
  [[nodiscard]] const std::optional<PerformanceReportPeriod>& selectedPerformancePeriod() const {
    return selectedPerformancePeriod_;
  }

private:
  template <class T>
  QFuture<void> run(std::function<Result<T>(const ReportUseCases&)> call, std::function<void(Result<T>)> done);
  template <class T>
  QFuture<void> loadTable(std::shared_ptr<UseCase<T, ReportParams>> ReportUseCases::* useCase,
                          std::function<ReportsState(T, const ReportParams&, ReportType)> loaded);

  void publishPerformance(const PerformanceReportCache::Dashboard& dashboard, const PerformanceReportPeriod& period,
                          PerformanceReportStatus status, std::optional<Failure> failure = std::nullopt);

  Dependencies deps_;
  ReportParams currentParams_;
  ReportType currentType_ = ReportType::general;
  std::optional<PerformanceReportPeriod> selectedPerformancePeriod_;
  PerformanceReportCache cache_;
  // Raised by every load: a table result of an older load is dropped.
  int loadGeneration_ = 0;
  // Gone with this object; results that arrive later touch nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
