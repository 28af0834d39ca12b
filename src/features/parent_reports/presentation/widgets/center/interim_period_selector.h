/*
 * Declares a row of period chips whose selection is set by the owner and whose taps are reported
 * through a callback.
 */
#pragma once

#include "features/parent_reports/domain/parent_report_period.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class FilterChoiceChip;

/// Daily, weekly and monthly as one row of choices.
class ParentReportPeriodSelector final : public QWidget {
  Q_OBJECT
public:
  ParentReportPeriodSelector(std::optional<ParentReportPeriodType> selected,
                             std::function<void(ParentReportPeriodType)> onChanged, bool includeDaily,
                             QWidget* parent = nullptr);
  void setSelected(std::optional<ParentReportPeriodType> selected);
  [[nodiscard]] std::optional<ParentReportPeriodType> selected() const { return selected_; }
  /// Taps an option, as the user would.
  void tap(ParentReportPeriodType type);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  // Empty means no chip is marked.
  std::optional<ParentReportPeriodType> selected_;
  std::function<void(ParentReportPeriodType)> onChanged_;
  // Pairs in display order; the chips are Qt children of this widget, which deletes them, so the
  // pointers are not owned here.
  std::vector<std::pair<ParentReportPeriodType, FilterChoiceChip*>> chips_;
};

}  // namespace quorvi
