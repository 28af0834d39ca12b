#include "features/finance/presentation/bloc/income_figures.h"

namespace quorvi {

std::vector<IncomeCurrencyGroup> IncomeFigures::currencyGroups(const std::vector<FinanceStudentRow>&) { return {}; }
std::optional<double> IncomeFigures::usableRate(const ExchangeRateState&, const QString&, const QString&) {
  return std::nullopt;
}
MoneyAmount IncomeFigures::toDisplay(qint64 baseAmount, const QString& baseCurrency, const std::optional<QString>&,
                                     const ExchangeRateState&) {
  return {baseAmount, baseCurrency};
}
MoneyAmount IncomeFigures::cardAmount(qint64 amount, const QString& currency, const QString&,
                                      const std::optional<QString>&, const ExchangeRateState&) {
  return {amount, currency};
}
IncomeHeaderFigures IncomeFigures::header(const FinancePeriodSummary& summary, const std::optional<QString>&,
                                          const ExchangeRateState&) {
  return {{summary.expectedTotal, summary.baseCurrency}, {summary.collectedTotal, summary.baseCurrency}};
}

}  // namespace quorvi
