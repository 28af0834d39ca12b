/*
 * Compares a payment with its reversed sum; a payment without an entry counts as zero reversed.
 */
#include "features/finance/presentation/bloc/student_payments_state.h"

namespace quorvi {

bool StudentPaymentsLoaded::isCancelled(const Payment& payment) const {
  return reversedByPayment.value(payment.id, 0) >= payment.amount;
}

}  // namespace quorvi
