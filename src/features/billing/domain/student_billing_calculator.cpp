/*
 * Prices a private student through his adjustment snapshot and reports the reduction beside the
 * result.
 */
#include "features/billing/domain/student_billing_calculator.h"

#include "features/billing/domain/billing_adjustment_snapshot.h"
#include "features/students/domain/student.h"

namespace quorvi {

StudentBillingAdjustmentResult StudentBillingCalculator::calculateAdjustedAmount(qint64 price,
                                                                                 const Student& student) {
  const auto snapshot = BillingAdjustmentSnapshot::fromStudent(student);
  // Whatever apply takes off, for whichever reason, is reported as discount: price 200 and
  // adjusted 150 give 50.
  const qint64 adjusted = snapshot.apply(price);
  return {.sessionPrice = price,
          .discountAmount = price - adjusted,
          .adjustedAmount = adjusted,
          .isExempt = snapshot.exempt};
}

}  // namespace quorvi
