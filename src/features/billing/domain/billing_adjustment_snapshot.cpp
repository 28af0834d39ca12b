/*
 * Computes what a discount or exemption leaves of an amount, and loads that adjustment either from
 * a due's frozen columns or from a student entity.
 */
#include "features/billing/domain/billing_adjustment_snapshot.h"

#include "features/finance/domain/entities/billing_obligation.h"
#include "features/students/domain/student.h"

#include <algorithm>

namespace quorvi {

// Exemption wins over any discount. Integer division drops the fraction of a percentage discount:
// 15 percent of 999 takes off 149 and leaves 850. A fixed 500 off 300 ends at 0.
qint64 BillingAdjustmentSnapshot::apply(qint64 amount) const {
  if (exempt) return 0;
  qint64 discount = 0;
  if (discountType == BillingDiscountType::percentage) {
    discount = amount * discountValue / 100;
  } else if (discountType == BillingDiscountType::fixed) {
    discount = discountValue;
  }
  return std::max<qint64>(amount - discount, 0);
}

std::optional<QString> BillingAdjustmentSnapshot::discountTypeText() const {
  if (!discountType) return std::nullopt;
  return toStorage(*discountType);
}

BillingAdjustmentSnapshot BillingAdjustmentSnapshot::fromObligation(const BillingObligation& obligation) {
  return {.discountType = discountTypeFromStorage(obligation.discountTypeSnapshot),
          .discountValue = obligation.discountValueSnapshot.value_or(0),
          .exempt = obligation.exemptionSnapshot};
}

BillingAdjustmentSnapshot BillingAdjustmentSnapshot::fromStudent(const Student& student) {
  // A type left over under another adjustment is dropped; the value is still copied, but apply()
  // ignores it without a type.
  const bool discounted = student.billingAdjustment == student_values::kDiscount;
  return {.discountType = discounted ? discountTypeFromStorage(student.discountType) : std::nullopt,
          .discountValue = student.discountValue,
          .exempt = student.billingAdjustment == student_values::kExempt};
}

}  // namespace quorvi
