/*
 * Passes credit operations to the payment repository and hands its answers back. The three writes
 * share one helper that raises the busy flag, runs the write and lowers the flag, while the impact
 * query leaves the flag alone. Every operation copes with a missing repository before touching it.
 */
#include "features/finance/presentation/bloc/payments_management_cubit.h"

#include "core/error/failures.h"

#include <functional>

namespace quorvi {

namespace {

Result<Unit> creditNoRepository() {
  return std::unexpected(Failure(DatabaseFailure(QStringLiteral("The payment repository is not available."))));
}

// The busy flag brackets the write; the state is read again afterwards
// because the write's change notice may have queued other changes.
template <class Write>
Result<Unit> creditWriteWhileBusy(const std::shared_ptr<PaymentRepository>& payments,
                                  const std::function<void(bool)>& setBusy, Write&& write) {
  // Checked before the flag goes up, so a missing repository answers a failure without emitting a
  // state.
  if (!payments) return creditNoRepository();
  setBusy(true);
  // The result is kept in a local so that the flag is lowered before the caller sees the answer.
  auto result = write(*payments);
  setBusy(false);
  return result;
}

}  // namespace

void PaymentsManagementCubit::setCreditBusy(bool busy) {
  // Copies the state as it is at this call; putting back a copy taken before the write would undo
  // whatever was emitted during it.
  auto next = state();
  next.isBusy = busy;
  emit(next);
}

Result<Unit> PaymentsManagementCubit::settleCreditToObligations(
    const std::vector<ObligationAllocationRequest>& requests, const QString& paymentId,
    const std::optional<QString>& operationId) {
  // The arguments can be captured by reference because the write runs before this call returns.
  return creditWriteWhileBusy(deps_.payments, [this](bool b) { setCreditBusy(b); }, [&](PaymentRepository& r) {
    return r.settleCreditToObligations(requests, paymentId, operationId);
  });
}

Result<Unit> PaymentsManagementCubit::refundCredit(qint64 amount, const QString& paymentId,
                                                   const std::optional<QString>& reason,
                                                   const std::optional<QString>& operationId) {
  return creditWriteWhileBusy(deps_.payments, [this](bool b) { setCreditBusy(b); },
                              [&](PaymentRepository& r) { return r.refundCredit(amount, paymentId, reason, operationId); });
}

Result<Unit> PaymentsManagementCubit::correctPayment(qint64 amount, const QString& paymentId, const QString& reason,
                                                     const std::optional<QString>& operationId) {
  return creditWriteWhileBusy(deps_.payments, [this](bool b) { setCreditBusy(b); }, [&](PaymentRepository& r) {
    return r.correctPayment(amount, paymentId, reason, operationId);
  });
}

std::optional<PaymentCorrectionImpact> PaymentsManagementCubit::getCorrectionImpact(const QString& paymentId) {
  if (!deps_.payments) return std::nullopt;
  auto impact = deps_.payments->getCorrectionImpact(paymentId);
  // The reason for the failure is dropped here, so a caller cannot tell a missing repository from
  // a failed query.
  if (!impact) return std::nullopt;
  return *impact;
}

}  // namespace quorvi
