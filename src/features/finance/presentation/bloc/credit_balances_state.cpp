#include "features/finance/presentation/bloc/credit_balances_state.h"

namespace quorvi {

CreditBalancesState CreditBalancesState::copyWith(const Changes&) const { return *this; }
std::vector<StudentCreditSummary> CreditBalancesState::visibleEntries() const { return entries; }
QStringList CreditBalancesState::currencies() const { return {}; }

}  // namespace quorvi
