#include "features/finance/presentation/bloc/student_payments_cubit.h"

#include "core/di/finance_revision_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"

namespace quorvi {

StudentPaymentsCubit::StudentPaymentsCubit(std::shared_ptr<FinanceReadRepository> reads,
                                           std::shared_ptr<PaymentRepository> payments, FinanceRevisionService*,
                                           DelayScheduler delays)
    : SafeEmitMixin(StudentPaymentsInitial{}),
      reads_(std::move(reads)),
      payments_(std::move(payments)),
      delays_(std::move(delays)) {}
StudentPaymentsCubit::~StudentPaymentsCubit() = default;
void StudentPaymentsCubit::loadPayments(const QString&) {}
bool StudentPaymentsCubit::updatePayment(const Payment&, const std::optional<QString>&) { return false; }
bool StudentPaymentsCubit::deletePayment(const QString&) { return false; }
bool StudentPaymentsCubit::restorePayment(const QString&) { return false; }
std::optional<PaymentCorrectionImpact> StudentPaymentsCubit::correctionImpact(const QString&) { return std::nullopt; }
void StudentPaymentsCubit::close() { SafeEmitMixin::close(); }

}  // namespace quorvi
