#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// currencies: the catalogue of currencies, seeded at creation; amounts
// elsewhere carry a plain three-letter code.
// clang-format off
#define QUORVI_CURRENCIES_COLUMNS(X)                   \
  X(QString, code,   column().primaryKey())            \
  X(QString, name,   column())                         \
  X(QString, symbol, column())                         \
  X(QString, flag,   column())
// clang-format on

QUORVI_DECLARE_TABLE(CurrenciesTable, Currency, CurrenciesCompanion, QUORVI_CURRENCIES_COLUMNS,
                     [[nodiscard]] static CurrenciesCompanion insert(QString code, QString name, QString symbol,
                                                                     QString flag);)

// exchange_rates: one row each time the rate of a currency pair is stored;
// the newest fetched_at of a pair wins. No key beyond the id.
// clang-format off
#define QUORVI_EXCHANGE_RATES_COLUMNS(X)                            \
  X(QString,   id,           column().primaryKey().uuidV4Default()) \
  X(QString,   fromCurrency, column())                              \
  X(QString,   toCurrency,   column())                              \
  X(double,    rate,         column())                              \
  X(QString,   source,       column().defaultValue(u"api"))         \
  X(QDateTime, fetchedAt,    column())                              \
  X(QDateTime, createdAt,    column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(ExchangeRatesTable, ExchangeRate, ExchangeRatesCompanion, QUORVI_EXCHANGE_RATES_COLUMNS,
                     [[nodiscard]] static ExchangeRatesCompanion insert(QString fromCurrency, QString toCurrency,
                                                                        double rate, QDateTime fetchedAt);)

[[nodiscard]] ExchangeRatesCompanion toCompanion(const ExchangeRate& row, bool nullToAbsent = false);

// expenses: money the teacher spent, with its base-currency value fixed at
// entry. month and year are those of paid_at in local time, set by the writer.
// clang-format off
#define QUORVI_EXPENSES_COLUMNS(X)                                                                            \
  X(QString,                  id,                   column().primaryKey().uuidV4Default())                    \
  X(QString,                  teacherId,            column().references("teachers", "id", OnDelete::cascade)) \
  X(QString,                  category,             column())                                                 \
  X(QString,                  description,          column())                                                 \
  X(qint64,                   amount,               column())                                                 \
  X(QString,                  currency,             column().defaultValue(u"EGP"))                            \
  X(qint64,                   amountInBaseCurrency, column().defaultValue(0))                                 \
  X(double,                   exchangeRateUsed,     column().defaultSql(u"1.0"))                              \
  X(QString,                  exchangeRateSource,   column().defaultValue(u"api"))                            \
  X(QString,                  recurrence,           column().defaultValue(u"once"))                           \
  X(QDateTime,                paidAt,               column())                                                 \
  X(qint64,                   month,                column())                                                 \
  X(qint64,                   year,                 column())                                                 \
  X(QDateTime,                createdAt,            column().defaultNow())                                    \
  X(QDateTime,                updatedAt,            column().defaultNow())                                    \
  X(bool,                     isDeleted,            column().defaultValue(false))                             \
  X(std::optional<QDateTime>, deletedAt,            column())                                                 \
  X(bool,                     isSynced,             column().defaultValue(false))                             \
  X(std::optional<QString>,   workspaceId,          column())                                                 \
  X(std::optional<QString>,   lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(ExpensesTable, Expense, ExpensesCompanion, QUORVI_EXPENSES_COLUMNS,
                     [[nodiscard]] static ExpensesCompanion insert(QString teacherId, QString category,
                                                                   QString description, qint64 amount,
                                                                   QDateTime paidAt, qint64 month, qint64 year);)

[[nodiscard]] ExpensesCompanion toCompanion(const Expense& row, bool nullToAbsent = false);

// monthly_summaries: kept by the schema with nothing reading or writing it;
// at most one row per teacher and month.
// clang-format off
#define QUORVI_MONTHLY_SUMMARIES_COLUMNS(X)                                              \
  X(QString,   id,             column().primaryKey().uuidV4Default())                    \
  X(QString,   teacherId,      column().references("teachers", "id", OnDelete::cascade)) \
  X(qint64,    month,          column())                                                 \
  X(qint64,    year,           column())                                                 \
  X(qint64,    totalRevenue,   column().defaultValue(0))                                 \
  X(qint64,    totalCollected, column().defaultValue(0))                                 \
  X(qint64,    totalPending,   column().defaultValue(0))                                 \
  X(qint64,    totalExpenses,  column().defaultValue(0))                                 \
  X(qint64,    netProfit,      column().defaultValue(0))                                 \
  X(double,    profitMargin,   column().defaultSql(u"0.0"))                              \
  X(QString,   baseCurrency,   column().defaultValue(u"EGP"))                            \
  X(QDateTime, calculatedAt,   column().defaultNow())
// clang-format on

// Nothing inserts or updates this table, so its companion has no insert form.
QUORVI_DECLARE_TABLE(MonthlySummariesTable, MonthlySummary, MonthlySummariesCompanion,
                     QUORVI_MONTHLY_SUMMARIES_COLUMNS)

// center_commissions: kept by the schema with nothing reading or writing it;
// a centre's commission is recorded as an expense instead. The student
// reference has no delete action: the student purge removes these rows first.
// clang-format off
#define QUORVI_CENTER_COMMISSIONS_COLUMNS(X)                                                         \
  X(QString,                  id,          column().primaryKey().uuidV4Default())                    \
  X(QString,                  teacherId,   column().references("teachers", "id", OnDelete::cascade)) \
  X(std::optional<QString>,   studentId,   column().references("students", "id"))                    \
  X(double,                   percentage,  column())                                                 \
  X(qint64,                   fixedAmount, column().defaultValue(0))                                 \
  X(QString,                  type,        column().defaultValue(u"percentage"))                     \
  X(QDateTime,                createdAt,   column().defaultNow())                                    \
  X(QDateTime,                updatedAt,   column().defaultNow())                                    \
  X(bool,                     isDeleted,   column().defaultValue(false))                             \
  X(std::optional<QDateTime>, deletedAt,   column())                                                 \
  X(bool,                     isSynced,    column().defaultValue(false))
// clang-format on

// Nothing inserts or updates this table, so its companion has no insert form.
QUORVI_DECLARE_TABLE(CenterCommissionsTable, CenterCommission, CenterCommissionsCompanion,
                     QUORVI_CENTER_COMMISSIONS_COLUMNS)

}  // namespace quorvi
