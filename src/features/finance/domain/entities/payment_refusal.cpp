/*
 * Carries a typed refusal code inside a general Failure and gets it back out. The building
 * functions wrap the code and message in a PaymentRefusalDetail attached to the failure, and
 * paymentRefusalOf recovers the code by checking the detail's runtime type. The list and the name
 * switch are both written out by hand, so a new code has to be added to each of them as well as to
 * the enum.
 */
#include "features/finance/domain/entities/payment_refusal.h"

#include <memory>
#include <vector>

namespace quorvi {

// The order here repeats the enum's by hand; the compiler does not notice a code left out of the
// list.
const std::vector<PaymentRefusal>& allPaymentRefusals() {
  using R = PaymentRefusal;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid and later calls allocate nothing.
  static const std::vector<PaymentRefusal> all{
      R::studentRequired,          R::amountNotPositive,          R::amountBeyondLimit,
      R::invalidCurrency,          R::unsupportedCategory,        R::unsupportedMethod,
      R::allocationsExceedAmount,  R::noPayableObligation,        R::invalidObligations,
      R::obligationOfAnotherGroup, R::obligationOfAnotherSession, R::noExchangeRate,
      R::duplicateObligation,      R::obligationOfAnotherStudent, R::currencyMismatch,
      R::obligationOverpaid,       R::noObligationSelected,       R::paymentGone,
      R::exceedsAvailableCredit,   R::correctionReasonRequired,   R::lockedByLedgerActivity,
      R::deleteBlockedByLedgerActivity, R::restoreBlockedByLedgerActivity,
      R::cycleGone,                R::cycleIdentityMismatch,      R::notASessionCycle,
      R::cycleCancelled,           R::cycleNotPayable,            R::cycleNoPayableBalance,
      R::cycleAlreadyPaid,         R::cycleBalanceExceeded,       R::invalidCyclePayment,
  };
  return all;
}

// The switch has no default on purpose of coverage: compilers that warn about unhandled
// enumerators can then point at a code without a name. The texts match the enumerator spelling, so
// renaming a code means changing its string too.
QString paymentRefusalName(PaymentRefusal refusal) {
  switch (refusal) {
    case PaymentRefusal::studentRequired: return QStringLiteral("studentRequired");
    case PaymentRefusal::amountNotPositive: return QStringLiteral("amountNotPositive");
    case PaymentRefusal::amountBeyondLimit: return QStringLiteral("amountBeyondLimit");
    case PaymentRefusal::invalidCurrency: return QStringLiteral("invalidCurrency");
    case PaymentRefusal::unsupportedCategory: return QStringLiteral("unsupportedCategory");
    case PaymentRefusal::unsupportedMethod: return QStringLiteral("unsupportedMethod");
    case PaymentRefusal::allocationsExceedAmount: return QStringLiteral("allocationsExceedAmount");
    case PaymentRefusal::noPayableObligation: return QStringLiteral("noPayableObligation");
    case PaymentRefusal::invalidObligations: return QStringLiteral("invalidObligations");
    case PaymentRefusal::obligationOfAnotherGroup: return QStringLiteral("obligationOfAnotherGroup");
    case PaymentRefusal::obligationOfAnotherSession: return QStringLiteral("obligationOfAnotherSession");
    case PaymentRefusal::noExchangeRate: return QStringLiteral("noExchangeRate");
    case PaymentRefusal::duplicateObligation: return QStringLiteral("duplicateObligation");
    case PaymentRefusal::obligationOfAnotherStudent: return QStringLiteral("obligationOfAnotherStudent");
    case PaymentRefusal::currencyMismatch: return QStringLiteral("currencyMismatch");
    case PaymentRefusal::obligationOverpaid: return QStringLiteral("obligationOverpaid");
    case PaymentRefusal::noObligationSelected: return QStringLiteral("noObligationSelected");
    case PaymentRefusal::paymentGone: return QStringLiteral("paymentGone");
    case PaymentRefusal::exceedsAvailableCredit: return QStringLiteral("exceedsAvailableCredit");
    case PaymentRefusal::correctionReasonRequired: return QStringLiteral("correctionReasonRequired");
    case PaymentRefusal::lockedByLedgerActivity: return QStringLiteral("lockedByLedgerActivity");
    case PaymentRefusal::deleteBlockedByLedgerActivity: return QStringLiteral("deleteBlockedByLedgerActivity");
    case PaymentRefusal::restoreBlockedByLedgerActivity: return QStringLiteral("restoreBlockedByLedgerActivity");
    case PaymentRefusal::cycleGone: return QStringLiteral("cycleGone");
    case PaymentRefusal::cycleIdentityMismatch: return QStringLiteral("cycleIdentityMismatch");
    case PaymentRefusal::notASessionCycle: return QStringLiteral("notASessionCycle");
    case PaymentRefusal::cycleCancelled: return QStringLiteral("cycleCancelled");
    case PaymentRefusal::cycleNotPayable: return QStringLiteral("cycleNotPayable");
    case PaymentRefusal::cycleNoPayableBalance: return QStringLiteral("cycleNoPayableBalance");
    case PaymentRefusal::cycleAlreadyPaid: return QStringLiteral("cycleAlreadyPaid");
    case PaymentRefusal::cycleBalanceExceeded: return QStringLiteral("cycleBalanceExceeded");
    case PaymentRefusal::invalidCyclePayment: return QStringLiteral("invalidCyclePayment");
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return QStringLiteral("unknown");
}

// The pointer form of dynamic_cast yields null for another kind of detail, so comparing with one
// gives false instead of throwing. The failure's kind takes no part here, since the detail does
// not hold it.
bool PaymentRefusalDetail::equals(const FailureDetail& other) const {
  const auto* o = dynamic_cast<const PaymentRefusalDetail*>(&other);
  return o != nullptr && o->refusal_ == refusal_ && o->message_ == message_;
}

// Both the failure and its detail carry the message. The detail is held by a shared pointer, so
// copies of that pointer refer to one object.
Failure paymentRefusalFailure(FailureKind kind, PaymentRefusal refusal, QString message) {
  // The message is copied here because the next statement moves it into the failure; moving it at
  // this point would leave the failure without its text.
  auto detail = std::make_shared<PaymentRefusalDetail>(refusal, message);
  return Failure(kind, std::move(message), std::move(detail));
}

Failure paymentValidationRefusal(PaymentRefusal refusal, QString message) {
  return paymentRefusalFailure(FailureKind::Validation, refusal, std::move(message));
}

// Works from the detail alone, so the failure's kind and message do not matter.
std::optional<PaymentRefusal> paymentRefusalOf(const Failure& failure) {
  // A null detail also casts to null, so a failure with no detail and one with a different detail
  // type both end in nullopt.
  const auto* detail = dynamic_cast<const PaymentRefusalDetail*>(failure.detail());
  if (detail == nullptr) return std::nullopt;
  return detail->refusal();
}

}  // namespace quorvi
