#pragma once

#include "core/widgets/pickers/date_range_picker.h"
#include "features/performance/domain/performance_report_period.h"

#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

namespace quorvi {

/// The head of the performance report: the period chips, then the report's
/// title, the period and what it is compared with. Keeps no state: it shows
/// `period` and hands every choice to `onChanged`.
class PerformancePeriodBar final : public QWidget {
public:
  enum class Choice { today, thisWeek, thisMonth, lastMonth, custom };
  using Clock = PerformanceReportPeriod::Clock;

  PerformancePeriodBar(PerformanceReportPeriod period, std::function<void(const PerformanceReportPeriod&)> onChanged,
                       Clock clock, DateRangePickerFn picker = {}, QWidget* parent = nullptr);

  /// The chip shown as selected for `period` at the clock's now.
  [[nodiscard]] static Choice choiceFor(const PerformanceReportPeriod& period, const Clock& clock);
  [[nodiscard]] static QDate firstPickableDate() { return {2020, 1, 1}; }
  [[nodiscard]] static QDate lastPickableDate(const QDateTime& now) { return {now.date().year() + 1, 12, 31}; }

  [[nodiscard]] Choice selectedChoice() const { return selected_; }
  [[nodiscard]] QAbstractButton* chip(Choice choice) const { return chips_.at(std::size_t(choice)); }
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString periodText() const;
  [[nodiscard]] QString comparedText() const;

private:
  void pickCustom();

  PerformanceReportPeriod period_;
  std::function<void(const PerformanceReportPeriod&)> onChanged_;
  Clock clock_;
  DateRangePickerFn picker_;
  Choice selected_;
  std::vector<QAbstractButton*> chips_;
  QStringList head_;
};

}  // namespace quorvi
