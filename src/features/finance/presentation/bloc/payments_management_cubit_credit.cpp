#include "features/finance/presentation/bloc/payments_management_cubit.h"

#include "core/error/failures.h"

namespace quorvi {

namespace {

Result<Unit> creditNoRepository() {
  return std::unexpected(Failure(DatabaseFailure(QStringLiteral("The payment repository is not available."))));
}

}  // namespace

// The busy flag brackets the write; state() is read again afterwards
// because the write's change notice may have queued other changes.
Result<Unit> PaymentsManagementCubit::settleCreditToObligations(
    const std::vector<ObligationAllocationRequest>& requests, const QString& paymentId,
    const std::optional<QString>& operationId) {
  if (!deps_.payments) return creditNoRepository();
  auto busy = state();
  busy.isBusy = true;
  emit(busy);
  auto result = deps_.payments->settleCreditToObligations(requests, paymentId, operationId);
  auto idle = state();
  idle.isBusy = false;
  emit(idle);
  return result;
}

Result<Unit> PaymentsManagementCubit::refundCredit(qint64 amount, const QString& paymentId,
                                                   const std::optional<QString>& reason,
                                                   const std::optional<QString>& operationId) {
  if (!deps_.payments) return creditNoRepository();
  auto busy = state();
  busy.isBusy = true;
  emit(busy);
  auto result = deps_.payments->refundCredit(amount, paymentId, reason, operationId);
  auto idle = state();
  idle.isBusy = false;
  emit(idle);
  return result;
}

Result<Unit> PaymentsManagementCubit::correctPayment(qint64 amount, const QString& paymentId, const QString& reason,
                                                     const std::optional<QString>& operationId) {
  if (!deps_.payments) return creditNoRepository();
  auto busy = state();
  busy.isBusy = true;
  emit(busy);
  auto result = deps_.payments->correctPayment(amount, paymentId, reason, operationId);
  auto idle = state();
  idle.isBusy = false;
  emit(idle);
  return result;
}

std::optional<PaymentCorrectionImpact> PaymentsManagementCubit::getCorrectionImpact(const QString& paymentId) {
  if (!deps_.payments) return std::nullopt;
  auto impact = deps_.payments->getCorrectionImpact(paymentId);
  if (!impact) return std::nullopt;
  return *impact;
}

}  // namespace quorvi
