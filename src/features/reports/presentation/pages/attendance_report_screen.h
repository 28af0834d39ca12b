#pragma once

#include "core/bloc/cubit.h"
#include "core/widgets/pickers/date_range_picker.h"
#include "features/reports/presentation/widgets/common/period_selector_widget.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>



class QVBoxLayout;

namespace quorvi {

class AttendanceTabContent;
class GroupFilterDropdown;
class GroupsCubit;
class ReportsCubit;

/// The attendance report of a period, optionally of one group: the period
/// selector in the bar, the group filter, and the loaded report drawn by
/// `AttendanceTabContent`. It owns its reports state holder (closed with the
/// page) and reads the account's groups state holder without owning it.
class AttendanceReportScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::unique_ptr<ReportsCubit> reports;
    std::shared_ptr<GroupsCubit> groups;
    std::function<void()> back;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    DateRangePickerFn pickRange = DateRangePicker::pick;
  };

  explicit AttendanceReportScreen(Dependencies deps, QWidget* parent = nullptr);
  ~AttendanceReportScreen() override;

  [[nodiscard]] ReportsCubit& reports() const { return *reports_; }
  [[nodiscard]] PeriodSelectorWidget* periodSelector() const { return period_; }
  /// Null while the groups are not loaded or the report is not shown.
  [[nodiscard]] GroupFilterDropdown* groupFilter() const { return groupFilter_; }
  /// Null while the report is not shown.
  [[nodiscard]] AttendanceTabContent* content() const { return content_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void buildBar();
  [[nodiscard]] QWidget* buildGroupFilter(QWidget* parent);

  Dependencies deps_;
  std::unique_ptr<ReportsCubit> reports_;
  Subscription reportsChanges_;
  Subscription groupsChanges_;
  QVBoxLayout* column_ = nullptr;
  QWidget* bar_ = nullptr;
  QWidget* body_ = nullptr;
  PeriodSelectorWidget* period_ = nullptr;
  GroupFilterDropdown* groupFilter_ = nullptr;
  AttendanceTabContent* content_ = nullptr;
};

}  // namespace quorvi
