#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "core/startup/delay_scheduler.h"
#include "features/finance/presentation/bloc/student_payments_state.h"

#include <QString>

#include <memory>
#include <optional>

namespace quorvi {

class FinanceReadRepository;
class FinanceRevisionService;
class PaymentRepository;
struct PaymentCorrectionImpact;

/// One student's payments. Reloads (queued on the event loop) when a
/// finance change names that student or no student.
class StudentPaymentsCubit final : public SafeEmitMixin<Cubit<StudentPaymentsState>> {
public:
  StudentPaymentsCubit(std::shared_ptr<FinanceReadRepository> reads, std::shared_ptr<PaymentRepository> payments,
                       FinanceRevisionService* revisions, DelayScheduler delays = qtDelayScheduler());
  ~StudentPaymentsCubit() override;

  [[nodiscard]] const std::optional<QString>& studentId() const { return studentId_; }

  void loadPayments(const QString& studentId);
  /// Nothing on success, else the repository's failure (a refusal names its
  /// code). Emits nothing: the write's change announcement brings the reload.
  [[nodiscard]] Result<Unit> updatePayment(const Payment& payment,
                                           const std::optional<QString>& operationId = std::nullopt);
  [[nodiscard]] bool deletePayment(const QString& id);
  /// Reloads the remembered student on success. A refusal of the ledger
  /// (it names its code) leaves the payments shown and is answered for the
  /// screen to explain; any other failure emits the error.
  Result<Unit> restorePayment(const QString& id);
  [[nodiscard]] std::optional<PaymentCorrectionImpact> correctionImpact(const QString& id);

  void close() override;

private:
  std::shared_ptr<FinanceReadRepository> reads_;
  std::shared_ptr<PaymentRepository> payments_;
  DelayScheduler delays_;
  std::optional<QString> studentId_;
  Subscription changes_;
  Subscription queuedReload_;
  int loadToken_ = 0;
};

}  // namespace quorvi
