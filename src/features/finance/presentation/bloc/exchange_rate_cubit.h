#pragma once

#include "core/bloc/cubit.h"
#include "features/finance/presentation/bloc/exchange_rate_state.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvi {

/// A rate (value of one unit of a currency in another) and where it came
/// from, as the rate service names it.
struct ExchangeRateQuote {
  double rate = 0.0;
  QString source;
  friend bool operator==(const ExchangeRateQuote&, const ExchangeRateQuote&) = default;
};

/// The display rates of the income details: six common currencies into the
/// teacher's base currency, read once per visit.
class ExchangeRateCubit final : public SafeEmitMixin<Cubit<ExchangeRateState>> {
public:
  struct Dependencies {
    /// The rate of `from` in `to` and its source; none when no rate is known.
    std::function<std::optional<ExchangeRateQuote>(const QString& from, const QString& to)> rateDetails;
    std::function<std::optional<double>(const QString& from, const QString& to, double amount)> convert;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit ExchangeRateCubit(Dependencies deps);

  /// "USD", "SAR", "EUR", "AED", "KWD", "GBP".
  [[nodiscard]] static const QStringList& displayCurrencies();

  /// Reads the rate of every display currency but the base, one after
  /// another; any exception gives ExchangeRateError.
  void loadRates(const QString& baseCurrency);
  [[nodiscard]] std::optional<double> convert(const QString& from, const QString& to, double amount) const;

private:
  Dependencies deps_;
};

}  // namespace quorvi
