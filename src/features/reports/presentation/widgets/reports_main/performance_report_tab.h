#pragma once

#include "core/bloc/cubit.h"
#include "core/widgets/pickers/date_range_picker.h"
#include "features/performance/domain/performance_report_period.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace quorvi {

class PerformanceDashboardView;
class ReportsCubit;
struct PerformanceReportState;

/// The performance report tab: asks the page's reports state holder for
/// the dashboard of the selected period (the current month when none) and
/// shows the loading, error or dashboard layout of that period's state.
class PerformanceReportTab final : public QWidget {
public:
  enum class Layout { loading, error, dashboard };

  struct Dependencies {
    std::shared_ptr<ReportsCubit> cubit;
    PerformanceNavigatorPtr navigator;
    PerformanceReportPeriod::Clock clock;
    DateRangePickerFn picker;
  };

  explicit PerformanceReportTab(Dependencies deps, QWidget* parent = nullptr);
  ~PerformanceReportTab() override;

  [[nodiscard]] Layout shownLayout() const { return layout_; }
  /// The period the tab takes as selected now.
  [[nodiscard]] PerformanceReportPeriod selectedPeriod() const;
  /// Null unless the dashboard layout is shown.
  [[nodiscard]] PerformanceDashboardView* dashboardView() const { return view_; }
  /// The "Try again" button of the error layout, or null.
  [[nodiscard]] QWidget* retryButton() const { return retry_; }
  /// The period bar of whichever layout is shown.
  [[nodiscard]] QWidget* periodBar() const { return bar_; }

  /// Starts a load of `period` and returns at once.
  void load(const PerformanceReportPeriod& period, bool forceRefresh = false);

protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void rebuild();
  [[nodiscard]] const PerformanceReportState* stateOfSelected() const;

  Dependencies deps_;
  Subscription subscription_;
  QVBoxLayout* layout0_ = nullptr;
  QPointer<QWidget> shown_;
  Layout layout_ = Layout::loading;
  PerformanceDashboardView* view_ = nullptr;
  QWidget* retry_ = nullptr;
  QWidget* bar_ = nullptr;
};

}  // namespace quorvi
