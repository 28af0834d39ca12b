/*
 * Collects display rates into one base currency and publishes them together. The loaded state is
 * built locally, so an exception partway shows the error and not half a table.
 */
#include "features/finance/presentation/bloc/exchange_rate_cubit.h"

namespace quorvi {

ExchangeRateCubit::ExchangeRateCubit(Dependencies deps) : SafeEmitMixin(ExchangeRateInitial{}), deps_(std::move(deps)) {
  // Covers a caller that passes an empty clock explicitly, which would replace the default.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
}

const QStringList& ExchangeRateCubit::displayCurrencies() {
  static const QStringList codes{QStringLiteral("USD"), QStringLiteral("SAR"), QStringLiteral("EUR"),
                                 QStringLiteral("AED"), QStringLiteral("KWD"), QStringLiteral("GBP")};
  return codes;
}

void ExchangeRateCubit::loadRates(const QString& baseCurrency) {
  if (isClosed()) return;
  emit(ExchangeRateLoading{});
  try {
    ExchangeRateLoaded loaded;
    loaded.baseCurrency = baseCurrency;
    for (const auto& code : displayCurrencies()) {
      // With USD as the base, the other five currencies are asked for.
      if (code == baseCurrency) continue;
      // No known rate: the currency stays out, so nothing is converted by a
      // made-up 1.0.
      if (auto details = deps_.rateDetails(code, baseCurrency)) {
        loaded.rates[code] = details->rate;
        loaded.sources[code] = details->source;
      }
    }
    loaded.fetchedAt = deps_.clock();
    emit(std::move(loaded));
  } catch (...) {
    // An empty rateDetails function also ends here, since calling it throws.
    emit(ExchangeRateError{});
  }
}

std::optional<double> ExchangeRateCubit::convert(const QString& from, const QString& to, double amount) const {
  // Without a converter the answer is none, not the unconverted amount.
  if (!deps_.convert) return std::nullopt;
  return deps_.convert(from, to, amount);
}

}  // namespace quorvi
