#pragma once

#include "features/finance/presentation/bloc/exchange_rate_state.h"
#include "features/finance/presentation/bloc/finance_state.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// A whole amount and the currency it is in.
struct MoneyAmount {
  qint64 amount = 0;
  QString currency;
  friend bool operator==(const MoneyAmount&, const MoneyAmount&) = default;
};

/// The income header's two totals, as shown.
struct IncomeHeaderFigures {
  MoneyAmount expected;
  MoneyAmount collected;
  friend bool operator==(const IncomeHeaderFigures&, const IncomeHeaderFigures&) = default;
};

/// The student lines of one currency that have a due above 0, with their
/// totals in that currency. The lines point into the rows they were
/// grouped from, which must outlive them.
struct IncomeCurrencyGroup {
  QString currency;
  std::vector<const FinanceStudentRow*> lines;
  qint64 expected = 0;
  qint64 collected = 0;
  friend bool operator==(const IncomeCurrencyGroup&, const IncomeCurrencyGroup&) = default;
};

/// The income details' money, never one label over several currencies:
/// the header from the base totals, each card from its own currency.
class IncomeFigures final {
public:
  IncomeFigures() = delete;

  /// Lines with a due above 0, grouped by currency in first-seen order.
  [[nodiscard]] static std::vector<IncomeCurrencyGroup> currencyGroups(const std::vector<FinanceStudentRow>& rows);

  /// The loaded rate of `currency` into the base when it is usable (loaded,
  /// finite, above 0); 1 for the base itself.
  [[nodiscard]] static std::optional<double> usableRate(const ExchangeRateState& rates, const QString& currency,
                                                        const QString& baseCurrency);

  /// A base amount in the display currency; unchanged and labelled with the
  /// base when no display currency is chosen, it is the base, or its rate is
  /// not usable.
  [[nodiscard]] static MoneyAmount toDisplay(qint64 baseAmount, const QString& baseCurrency,
                                             const std::optional<QString>& displayCurrency,
                                             const ExchangeRateState& rates);

  /// An amount of `currency`: unchanged without a display currency (or
  /// with the base chosen); else to the base by its rate, then to the
  /// display currency. Without a usable rate it stays in its own currency.
  [[nodiscard]] static MoneyAmount cardAmount(qint64 amount, const QString& currency, const QString& baseCurrency,
                                              const std::optional<QString>& displayCurrency,
                                              const ExchangeRateState& rates);

  /// The header: the summary's expected and collected (base), converted.
  [[nodiscard]] static IncomeHeaderFigures header(const FinancePeriodSummary& summary,
                                                  const std::optional<QString>& displayCurrency,
                                                  const ExchangeRateState& rates);
};

}  // namespace quorvi
