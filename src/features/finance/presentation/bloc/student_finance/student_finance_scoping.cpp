#include "features/finance/presentation/bloc/student_finance/student_finance_scoping.h"

namespace quorvi {

StudentFinanceLoaded StudentFinanceScoping::apply(const StudentFinanceLoaded& loaded, StudentFinanceScope,
                                                  const QString&) {
  return loaded;
}

std::vector<Payment> StudentFinanceScoping::payments(const std::vector<Payment>& payments,
                                                     const std::vector<PaymentAllocation>&, const QSet<QString>&,
                                                     StudentFinanceScope) {
  return payments;
}

bool StudentFinanceScoping::isPrivateCycle(const SessionCycleSummary& cycle, const QString& studentId) {
  return cycle.sourceId == QStringLiteral("private:") + studentId;
}

bool StudentFinanceScoping::isPrivateObligation(const BillingObligation& due) { return !due.groupId.has_value(); }

}  // namespace quorvi
