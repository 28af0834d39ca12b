#include "features/finance/presentation/widgets/student_finance/student_finance_period_selector.h"

#include <QEvent>

namespace quorvi {

StudentFinancePeriodSelector::StudentFinancePeriodSelector(std::vector<FinancePeriod> availablePeriods,
                                                           std::optional<FinancePeriod> selected,
                                                           StudentFinancePeriodAction onChanged, QWidget* parent,
                                                           std::function<QDateTime()> clock)
    : QWidget(parent),
      periods_(std::move(availablePeriods)),
      selected_(selected),
      onChanged_(std::move(onChanged)),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }) {}

void StudentFinancePeriodSelector::setPeriods(std::vector<FinancePeriod> availablePeriods,
                                              std::optional<FinancePeriod> selected) {
  periods_ = std::move(availablePeriods);
  selected_ = selected;
}

void StudentFinancePeriodSelector::previous() {
  if (onChanged_) onChanged_(shift(selected_, -1, clock_()));
}

void StudentFinancePeriodSelector::next() {
  if (onChanged_) onChanged_(shift(selected_, 1, clock_()));
}

void StudentFinancePeriodSelector::openList() {}

FinancePeriod StudentFinancePeriodSelector::baseMonth(const std::optional<FinancePeriod>& selected,
                                                      const QDateTime& now) {
  return selected ? *selected : FinancePeriod::fromDate(now);
}

FinancePeriod StudentFinancePeriodSelector::shift(const std::optional<FinancePeriod>& selected, int delta,
                                                  const QDateTime& now) {
  const FinancePeriod base = baseMonth(selected, now);
  const QDate moved = QDate(base.year, base.month, 1).addMonths(delta);
  return FinancePeriod{moved.year(), moved.month()};
}

void StudentFinancePeriodSelector::changeEvent(QEvent* event) { QWidget::changeEvent(event); }

void StudentFinancePeriodSelector::rebuild() {}

AppDialogOverlay* showStudentFinancePeriodFilterSheet(QWidget*, const std::vector<FinancePeriod>&,
                                                      StudentFinancePeriodAction, const std::optional<FinancePeriod>&,
                                                      std::function<void()>) {
  return nullptr;
}

}  // namespace quorvi
