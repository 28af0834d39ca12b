/*
 * Shows one student's payments with the amount reversed of each, and passes corrections on to the
 * payment repository. A load reads the payments, then the reversed amounts for their ids, and
 * checks its counter after each read so that an overtaken load emits nothing further. Updates and
 * deletions emit no state themselves, while a successful restore loads the remembered student
 * again.
 */
#include "features/finance/presentation/bloc/student_payments_cubit.h"

#include "core/database/services/finance_revision_service.h"
#include "features/finance/domain/entities/payment_refusal.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"

#include <QStringList>

#include <chrono>

namespace quorvi {

StudentPaymentsCubit::StudentPaymentsCubit(std::shared_ptr<FinanceReadRepository> reads,
                                           std::shared_ptr<PaymentRepository> payments,
                                           FinanceRevisionService* revisions, DelayScheduler delays)
    : SafeEmitMixin(StudentPaymentsInitial{}),
      reads_(std::move(reads)),
      payments_(std::move(payments)),
      delays_(delays ? std::move(delays) : qtDelayScheduler()) {
  if (revisions) {
    changes_ = revisions->listen([this](const FinanceChange& change) {
      if (isClosed() || !studentId_) return;
      if (change.studentId && *change.studentId != *studentId_) return;
      // Queued: never inside the write that announced the change.
      queuedReload_ = delays_(std::chrono::milliseconds(0), [this] {
        if (!isClosed() && studentId_) loadPayments(*studentId_);
      });
    });
  }
}

StudentPaymentsCubit::~StudentPaymentsCubit() = default;

void StudentPaymentsCubit::loadPayments(const QString& studentId) {
  if (isClosed()) return;
  studentId_ = studentId;
  const int token = ++loadToken_;
  // Reloads asked for by the feed pass through here too, so they also show the loading state.
  emit(StudentPaymentsLoading{});
  auto payments = payments_->getPaymentsByStudent(studentId);
  // A listener of the loading state may have started another load or closed the cubit.
  if (isClosed() || token != loadToken_) return;
  if (!payments) {
    emit(StudentPaymentsError{payments.error().message()});
    return;
  }
  QHash<QString, qint64> reversed;
  if (!payments->empty()) {
    QStringList ids;
    for (const auto& p : *payments) ids.push_back(p.id);
    // A failed read here is not an error state: the map stays empty and every payment counts as
    // having nothing reversed.
    if (auto read = reads_->getReversedAmountsForPayments(ids)) reversed = std::move(*read);
  }
  if (isClosed() || token != loadToken_) return;
  emit(StudentPaymentsLoaded{std::move(*payments), std::move(reversed)});
}

Result<Unit> StudentPaymentsCubit::updatePayment(const Payment& payment, const std::optional<QString>& operationId) {
  return payments_->updatePayment(payment, operationId);
}

// The reason for a failure is dropped; the caller learns only that the deletion did not succeed.
bool StudentPaymentsCubit::deletePayment(const QString& id) { return payments_->deletePayment(id).has_value(); }

Result<Unit> StudentPaymentsCubit::restorePayment(const QString& id) {
  auto restored = payments_->restorePayment(id);
  if (!restored) {
    const Failure& failure = restored.error();
    const bool refused = paymentRefusalOf(failure).has_value() || failure.is<WorkspacePermissionFailure>();
    if (!refused) emit(StudentPaymentsError{failure.message()});
    return restored;
  }
  // Before the first load there is no student to reload, and the result returned is the restore's,
  // not the reload's.
  if (studentId_) loadPayments(*studentId_);
  return restored;
}

std::optional<PaymentCorrectionImpact> StudentPaymentsCubit::correctionImpact(const QString& id) {
  auto impact = payments_->getCorrectionImpact(id);
  if (!impact) return std::nullopt;
  return std::move(*impact);
}

void StudentPaymentsCubit::close() {
  queuedReload_.cancel();
  changes_.cancel();
  SafeEmitMixin::close();
}

}  // namespace quorvi
