#pragma once

#include "core/widgets/pickers/date_range_picker.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMenu;

namespace quorvi {

class StyledText;
namespace report_ui {
class TapArea;
}

/// The window a report covers: what the selector reads of a report's
/// parameters (its first and last instant).
struct ReportPeriodRange {
  QDateTime startDate;
  QDateTime endDate;
  friend bool operator==(const ReportPeriodRange&, const ReportPeriodRange&) = default;
};

/// The four presets the selector offers, each computed when asked.
struct ReportPeriodPresets {
  std::function<ReportPeriodRange()> thisWeek;
  std::function<ReportPeriodRange()> thisMonth;
  std::function<ReportPeriodRange()> lastMonths;
  std::function<ReportPeriodRange()> thisYear;

  /// The report presets on `clock`: the week from its Sunday to today, the
  /// calendar month, the last four calendar months, the calendar year; each
  /// from 00:00 of its first day to 23:59:59 of its last.
  [[nodiscard]] static ReportPeriodPresets fromClock(std::function<QDateTime()> clock);
};

/// Chooses a report period from "This Week", "This Month", "3 Months",
/// "1 Year" or a custom range picked in the range picker. Keeps no state:
/// shows the period it is given and reports a new one through `onChanged`.
class PeriodSelectorWidget final : public QWidget {
  Q_OBJECT
public:
  enum class Item { week, month, threeMonths, year, custom };

  PeriodSelectorWidget(ReportPeriodRange params, std::function<void(const ReportPeriodRange&)> onChanged,
                       ReportPeriodPresets presets, DateRangePickerFn pickRange = DateRangePicker::pick,
                       QWidget* parent = nullptr);

  void setParams(const ReportPeriodRange& params);
  [[nodiscard]] const ReportPeriodRange& params() const { return params_; }

  /// Same start day and an end in the same calendar month.
  [[nodiscard]] static bool isSamePeriod(const ReportPeriodRange& a, const ReportPeriodRange& b);
  /// The item `params` stands for: the first preset it matches, else custom.
  [[nodiscard]] Item itemFor(const ReportPeriodRange& params) const;
  /// The texts of the five items in the widget's language, in order.
  [[nodiscard]] QStringList itemTexts() const;
  /// The text shown for the current period.
  [[nodiscard]] QString shownText() const;
  /// Chooses an item as the user would (also the one already shown).
  void choose(Item item);

  /// The drop-down's button: a tap opens the menu of the five items.
  [[nodiscard]] QWidget* dropDown() const;
  /// Opens the menu of the items (what a tap on the drop-down does).
  QMenu* openMenu();

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  ReportPeriodRange params_;
  std::function<void(const ReportPeriodRange&)> onChanged_;
  ReportPeriodPresets presets_;
  DateRangePickerFn pickRange_;
  report_ui::TapArea* dropDown_;
  StyledText* shown_;
};

}  // namespace quorvi
