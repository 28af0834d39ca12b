#pragma once

#include "core/error/exceptions.h"

#include <QString>

#include <stdexcept>

namespace quorvi {

/// Which ledger rule refused a money write, for callers that explain a
/// refusal to the user instead of reading its text. `unnamed` for the
/// ledger's internal checks that no sheet can meet.
enum class LedgerRefusal {
  unnamed,
  amountNotPositive,
  amountBeyondLimit,
  allocationsExceedAmount,
  duplicateObligation,
  unsupportedMethod,
  obligationOfAnotherStudent,
  currencyMismatch,
  obligationOverpaid,
  paymentGone,
  exceedsAvailableCredit,
  paymentHasLedgerActivity,
  // Paying a session cycle from its own sheet.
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

/// A ledger write refused a bad argument before touching the database.
class LedgerFormatError : public std::invalid_argument {
public:
  explicit LedgerFormatError(const QString& message, LedgerRefusal refusal = LedgerRefusal::unnamed)
      : std::invalid_argument(message.toStdString()), refusal_(refusal) {}
  [[nodiscard]] LedgerRefusal refusal() const { return refusal_; }

private:
  LedgerRefusal refusal_;
};

/// A ledger rule failed against the stored rows; the write's transaction
/// rolled back.
class LedgerStateError : public std::logic_error {
public:
  explicit LedgerStateError(const QString& message, LedgerRefusal refusal = LedgerRefusal::unnamed)
      : std::logic_error(message.toStdString()), refusal_(refusal) {}
  [[nodiscard]] LedgerRefusal refusal() const { return refusal_; }

private:
  LedgerRefusal refusal_;
};

/// A recorded payment exists under the operation id but differs from the
/// repeated request.
class GenericPaymentIdempotencyConflict : public IdempotencyConflictException {
public:
  GenericPaymentIdempotencyConflict() = default;
};

}  // namespace quorvi
