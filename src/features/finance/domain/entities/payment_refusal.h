#pragma once

#include "core/error/failures.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// Why the payments ledger refused a money write (recording a payment or
/// paying a session cycle, editing, deleting or restoring a payment,
/// settling, refunding or correcting credit). The code travels with the
/// failure, so a sheet explains the refusal without reading its text.
enum class PaymentRefusal {
  studentRequired,
  amountNotPositive,
  amountBeyondLimit,
  invalidCurrency,
  unsupportedCategory,
  unsupportedMethod,
  allocationsExceedAmount,
  noPayableObligation,
  invalidObligations,
  obligationOfAnotherGroup,
  obligationOfAnotherSession,
  noExchangeRate,
  duplicateObligation,
  obligationOfAnotherStudent,
  currencyMismatch,
  obligationOverpaid,
  noObligationSelected,
  paymentGone,
  exceedsAvailableCredit,
  correctionReasonRequired,
  // A recorded payment the ledger already names: its money and identity
  // are fixed, it is not deleted, and a deleted one is not brought back.
  lockedByLedgerActivity,
  deleteBlockedByLedgerActivity,
  restoreBlockedByLedgerActivity,
  // Paying one session cycle.
  cycleGone,
  cycleIdentityMismatch,
  notASessionCycle,
  cycleCancelled,
  cycleNotPayable,
  cycleNoPayableBalance,
  cycleAlreadyPaid,
  cycleBalanceExceeded,
  invalidCyclePayment,
};

/// Every code, in declaration order.
[[nodiscard]] const std::vector<PaymentRefusal>& allPaymentRefusals();
/// "noPayableObligation", ... for log lines.
[[nodiscard]] QString paymentRefusalName(PaymentRefusal refusal);

/// The code of a refusal and its message, kept beside the failure's kind.
class PaymentRefusalDetail final : public FailureDetail {
public:
  PaymentRefusalDetail(PaymentRefusal refusal, QString message) : refusal_(refusal), message_(std::move(message)) {}
  [[nodiscard]] PaymentRefusal refusal() const { return refusal_; }
  /// Same code and same message.
  [[nodiscard]] bool equals(const FailureDetail& other) const override;

private:
  PaymentRefusal refusal_;
  QString message_;
};

/// A failure of `kind` with the ledger's `message` that names its code.
[[nodiscard]] Failure paymentRefusalFailure(FailureKind kind, PaymentRefusal refusal, QString message);
/// The same as a validation failure, the kind of the repository's own checks.
[[nodiscard]] Failure paymentValidationRefusal(PaymentRefusal refusal, QString message);
/// The code a failure names, or none (a technical failure, or one of
/// another kind of write).
[[nodiscard]] std::optional<PaymentRefusal> paymentRefusalOf(const Failure& failure);

}  // namespace quorvi
