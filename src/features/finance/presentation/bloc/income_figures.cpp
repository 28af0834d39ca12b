/*
 * Works out the amounts shown for income: student lines grouped by currency, and totals or card
 * amounts converted to a chosen display currency. Conversions go through the base currency, with
 * each rate read as base units per one unit of a currency. When a needed rate is not usable, the
 * amount is returned unconverted with its own currency, so number and currency always match.
 */
#include "features/finance/presentation/bloc/income_figures.h"

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// Rounds to the nearest whole unit, with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
qint64 incomeRounded(double value) { return qint64(std::llround(value)); }

}  // namespace

// Groups keep the order in which their currencies first appear. Their lines point into `rows`, so
// that vector must outlive the result and stay unchanged.
std::vector<IncomeCurrencyGroup> IncomeFigures::currencyGroups(const std::vector<FinanceStudentRow>& rows) {
  std::vector<IncomeCurrencyGroup> groups;
  for (const auto& row : rows) {
    // A line with nothing due is left out entirely, so its paid amount does not count as collected
    // either.
    if (row.amount <= 0) continue;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.currency == row.currency; });
    if (it == groups.end()) {
      groups.push_back({row.currency, {}, 0, 0});
      // push_back may have moved the groups, so the iterator is taken again.
      it = std::prev(groups.end());
    }
    it->lines.push_back(&row);
    it->expected += row.amount;
    it->collected += row.paid;
  }
  return groups;
}

std::optional<double> IncomeFigures::usableRate(const ExchangeRateState& rates, const QString& currency,
                                                const QString& baseCurrency) {
  if (currency == baseCurrency) return 1.0;
  const auto* loaded = std::get_if<ExchangeRateLoaded>(&rates);
  if (!loaded) return std::nullopt;
  const auto it = loaded->rates.find(currency);
  // Zero, negative, infinite and NaN rates count as missing, which keeps them out of the divisions
  // below.
  if (it == loaded->rates.end() || !std::isfinite(it->second) || it->second <= 0) return std::nullopt;
  return it->second;
}

MoneyAmount IncomeFigures::toDisplay(qint64 baseAmount, const QString& baseCurrency,
                                     const std::optional<QString>& displayCurrency, const ExchangeRateState& rates) {
  if (!displayCurrency || *displayCurrency == baseCurrency) return {baseAmount, baseCurrency};
  const auto rate = usableRate(rates, *displayCurrency, baseCurrency);
  if (!rate) return {baseAmount, baseCurrency};
  // With 1000 in the base currency and a rate of 250, the result is 4.
  return {incomeRounded(double(baseAmount) / *rate), *displayCurrency};
}

MoneyAmount IncomeFigures::cardAmount(qint64 amount, const QString& currency, const QString& baseCurrency,
                                      const std::optional<QString>& displayCurrency, const ExchangeRateState& rates) {
  // Cards stay in their own currency until another display currency is chosen.
  if (!displayCurrency || *displayCurrency == baseCurrency || *displayCurrency == currency) return {amount, currency};
  const QString& target = *displayCurrency;
  const auto toBase = usableRate(rates, currency, baseCurrency);
  const auto toTarget = usableRate(rates, target, baseCurrency);
  if (!toBase || !toTarget) return {amount, currency};
  // Rounded once, after both steps: 30 units at rate 50 are 1500 in base, and a target rate of 60
  // gives 25.
  return {incomeRounded(double(amount) * *toBase / *toTarget), target};
}

IncomeHeaderFigures IncomeFigures::header(const FinancePeriodSummary& summary,
                                          const std::optional<QString>& displayCurrency,
                                          const ExchangeRateState& rates) {
  return {toDisplay(summary.expectedTotal, summary.baseCurrency, displayCurrency, rates),
          toDisplay(summary.collectedTotal, summary.baseCurrency, displayCurrency, rates)};
}

}  // namespace quorvi
