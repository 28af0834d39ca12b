#include "features/finance/presentation/bloc/exchange_rate_cubit.h"

#include "features/finance/data/services/exchange_rate_service.h"

namespace quorvi {

ExchangeRateCubit::ExchangeRateCubit(Dependencies deps) : SafeEmitMixin(ExchangeRateInitial{}), deps_(std::move(deps)) {}
ExchangeRateCubit::ExchangeRateCubit(ExchangeRateService&) : SafeEmitMixin(ExchangeRateInitial{}) {}

const QStringList& ExchangeRateCubit::displayCurrencies() {
  static const QStringList codes{QStringLiteral("USD"), QStringLiteral("SAR"), QStringLiteral("EUR"),
                                 QStringLiteral("AED"), QStringLiteral("KWD"), QStringLiteral("GBP")};
  return codes;
}

void ExchangeRateCubit::loadRates(const QString&) {}
std::optional<double> ExchangeRateCubit::convert(const QString&, const QString&, double) const { return std::nullopt; }

}  // namespace quorvi
