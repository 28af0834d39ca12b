/*
 * Defines the money tables around the payment ledger: currencies, exchange rates, expenses,
 * monthly summaries and commissions. The insert forms set the columns that have no default, and
 * callers fill further slots on the returned companion. Rates and expenses can also be turned from
 * a read row back into a companion.
 */
#include "core/database/tables/finance_tables.h"

#include "core/database/table_definition.h"
#include "core/database/tables/companion_from_row.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(CurrenciesTable, "currencies", QUORVI_CURRENCIES_COLUMNS)

CurrenciesCompanion CurrenciesCompanion::insert(QString code, QString name, QString symbol, QString flag) {
  CurrenciesCompanion c;
  c.code = std::move(code);
  c.name = std::move(name);
  c.symbol = std::move(symbol);
  c.flag = std::move(flag);
  return c;
}

QUORVI_DEFINE_TABLE(ExchangeRatesTable, "exchange_rates", QUORVI_EXCHANGE_RATES_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(ExchangeRate, ExchangeRatesCompanion, QUORVI_EXCHANGE_RATES_COLUMNS)

ExchangeRatesCompanion ExchangeRatesCompanion::insert(QString fromCurrency, QString toCurrency, double rate,
                                                      QDateTime fetchedAt) {
  // source is left to its default "api", so a rate obtained any other way needs that slot set.
  ExchangeRatesCompanion c;
  c.fromCurrency = std::move(fromCurrency);
  c.toCurrency = std::move(toCurrency);
  c.rate = rate;
  c.fetchedAt = std::move(fetchedAt);
  return c;
}

QUORVI_DEFINE_TABLE(ExpensesTable, "expenses", QUORVI_EXPENSES_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(Expense, ExpensesCompanion, QUORVI_EXPENSES_COLUMNS)

ExpensesCompanion ExpensesCompanion::insert(QString teacherId, QString category, QString description, qint64 amount,
                                            QDateTime paidAt, qint64 month, qint64 year) {
  // currency, amountInBaseCurrency and exchangeRateUsed stay absent and fall back to "EGP", 0 and
  // 1.0. An expense of 500 therefore stores a base value of 0 unless the caller assigns one.
  ExpensesCompanion c;
  c.teacherId = std::move(teacherId);
  c.category = std::move(category);
  c.description = std::move(description);
  c.amount = amount;
  c.paidAt = std::move(paidAt);
  // Taken as passed, not derived from paidAt. A payment at 22:30 UTC on 31 March is 00:30 on 1
  // April at UTC+2, so its month is 4.
  c.month = month;
  c.year = year;
  return c;
}

QUORVI_DEFINE_TABLE(MonthlySummariesTable, "monthly_summaries", QUORVI_MONTHLY_SUMMARIES_COLUMNS,
                    TableOptions().uniqueKey(
                        {QStringLiteral("teacher_id"), QStringLiteral("month"), QStringLiteral("year")}))

QUORVI_DEFINE_TABLE(CenterCommissionsTable, "center_commissions", QUORVI_CENTER_COMMISSIONS_COLUMNS)

}  // namespace quorvi
