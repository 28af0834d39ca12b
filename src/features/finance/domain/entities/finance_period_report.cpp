/*
 * Counts a report's overdue rows; rows are not merged by student, so one student can count several
 * times.
 */
#include "features/finance/domain/entities/finance_period_report.h"

#include <algorithm>

namespace quorvi {

int FinancePeriodReport::overdueCount() const {
  return int(std::count_if(rows.begin(), rows.end(),
                           [](const FinancePeriodRow& row) { return row.status == PaymentStatus::overdue; }));
}

}  // namespace quorvi
