#include "features/finance/presentation/bloc/payments_management_state.h"

namespace quorvi {

PaymentsManagementState PaymentsManagementState::copyWith(const Changes&) const { return *this; }
std::vector<PaymentRow> PaymentsManagementState::visibleRows(const std::vector<PaymentRow>& rows) const { return rows; }
bool PaymentsManagementState::matchesStudentType(const PaymentRow&) const { return true; }
bool PaymentsManagementState::matchesGroup(const PaymentRow&) const { return true; }
bool PaymentsManagementState::matchesCategory(const PaymentRow&) const { return true; }
bool PaymentsManagementState::matchesPeriod(const PaymentRow&) const { return true; }
bool PaymentsManagementState::matchesMethod(const PaymentRow&) const { return true; }
bool PaymentsManagementState::matchesCurrency(const PaymentRow&) const { return true; }
bool PaymentsManagementState::matchesPaymentDate(const PaymentRow&) const { return true; }

}  // namespace quorvi
