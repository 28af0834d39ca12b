#pragma once

#include "core/widgets/pickers/date_range_picker.h"
#include "features/performance/domain/performance_dashboard.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class PerformancePeriodBar;

/// The performance report of one dashboard: the period bar, a thin progress
/// bar while refreshing, an error line, then the sections in the order of
/// the period's kind. Content is centred and at most 960 wide.
class PerformanceDashboardView final : public QWidget {
public:
  struct Inputs {
    PerformanceReportPeriod period;
    std::shared_ptr<const PerformanceDashboard> dashboard;
    std::function<void(const PerformanceReportPeriod&)> onPeriodChanged;
    std::function<void()> onRefresh;
    bool refreshing = false;
    std::optional<QString> errorText;
    PerformanceNavigatorPtr navigator;
    PerformanceReportPeriod::Clock clock;
    DateRangePickerFn picker;
  };

  static constexpr int kMaxContentWidth = 960;
  static constexpr double kSideBySideDesignWidth = 700;

  explicit PerformanceDashboardView(Inputs inputs, QWidget* parent = nullptr);

  /// The object names of the sections, top to bottom ("overview", "pair", ...).
  [[nodiscard]] QStringList sectionNames() const;
  [[nodiscard]] QWidget* section(const QString& name) const;
  [[nodiscard]] bool showsProgress() const { return progress_ != nullptr; }
  [[nodiscard]] QString errorLine() const;
  [[nodiscard]] PerformancePeriodBar* periodBar() const { return bar_; }
  [[nodiscard]] QWidget* content() const { return content_; }
  /// Whether most-improved and decline stand in one row.
  [[nodiscard]] bool pairSideBySide() const;
  /// The paragraph of the period summary, or empty without one.
  [[nodiscard]] QString summaryText() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void addSections();
  void add(QWidget* section, const QString& name);

  Inputs in_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* sections_ = nullptr;
  PerformancePeriodBar* bar_ = nullptr;
  QWidget* progress_ = nullptr;
  QWidget* error_ = nullptr;
  QString summary_;
};

}  // namespace quorvi
