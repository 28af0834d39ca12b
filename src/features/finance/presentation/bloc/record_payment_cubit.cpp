/*
 * Runs one payment submission and reports its progress as emitted states. When a refusal names a
 * currency pair without a rate, the error state carries that pair, so a rate can be stored through
 * setManualRate and the payment submitted again.
 */
#include "features/finance/presentation/bloc/record_payment_cubit.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "features/finance/domain/usecases/record_allocated_payment.h"

#include <QRegularExpression>

#include <cmath>
#include <exception>

namespace quorvi {

RecordPaymentCubit::RecordPaymentCubit(std::shared_ptr<RecordAllocatedPayment> recordPayment,
                                       ManualRateSetter setManualRate)
    : SafeEmitMixin(RecordPaymentInitial{}),
      recordPayment_(std::move(recordPayment)),
      setManualRate_(std::move(setManualRate)) {}

RecordPaymentCubit::~RecordPaymentCubit() = default;

bool RecordPaymentCubit::submit(const RecordPaymentRequest& request) {
  emit(RecordPaymentSaving{});
  auto result = recordPayment_->call(request);
  if (!result) {
    const QString& message = result.error().message();
    emit(RecordPaymentError{message, missingRateOf(message), result.error()});
    return false;
  }
  emit(RecordPaymentSuccess{*result});
  return true;
}

bool RecordPaymentCubit::keepsRate(double rate) {
  return std::isfinite(rate) && rate > 0.0 && rate < ExchangeRatesDao::kLargestExchangeRate;
}

bool RecordPaymentCubit::setManualRate(const QString& from, const QString& to, double rate) {
  // Both a missing setter and an unusable rate are refused before anything is called.
  if (!setManualRate_ || !keepsRate(rate)) return false;
  try {
    setManualRate_(from, to, rate);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::optional<MissingExchangeRate> RecordPaymentCubit::missingRateOf(const QString& message) {
  // The ledger's own refusal text; the codes are three ASCII letters.
  static const QRegularExpression pattern(
      QStringLiteral("^No exchange rate is known for ([A-Za-z]{3}) to ([A-Za-z]{3})\\.$"));
  // The pattern covers the whole sentence, so other refusals give no pair. "No exchange rate is
  // known for USD to EGP." gives from USD and to EGP, with the letters' case kept as written.
  const auto match = pattern.match(message);
  if (!match.hasMatch()) return std::nullopt;
  return MissingExchangeRate{match.captured(1), match.captured(2)};
}

}  // namespace quorvi
