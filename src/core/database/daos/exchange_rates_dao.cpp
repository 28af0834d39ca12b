#include "core/database/daos/exchange_rates_dao.h"

#include "core/database/daos/ledger_errors.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace quorvi {

std::optional<ExchangeRate> ExchangeRatesDao::getRate(const QString& fromCurrency, const QString& toCurrency) {
  return db().selectFirst(ExchangeRatesTable::instance(),
                          "SELECT * FROM exchange_rates WHERE from_currency = ? AND to_currency = ? "
                          "ORDER BY fetched_at DESC, rowid DESC LIMIT 1",
                          {fromCurrency, toCurrency});
}

void ExchangeRatesDao::upsertRate(const QString& fromCurrency, const QString& toCurrency, double rate) {
  storeRate(fromCurrency, toCurrency, rate, u"api"_s);
}

void ExchangeRatesDao::storeManualRate(const QString& fromCurrency, const QString& toCurrency, double rate) {
  storeRate(fromCurrency, toCurrency, rate, u"manual"_s);
}

void ExchangeRatesDao::storeRate(const QString& fromCurrency, const QString& toCurrency, double rate,
                                 const QString& source) {
  // A stored rate fixes the base amount of every payment and expense that
  // takes it; a broken answer of the rate service must never become one.
  if (!std::isfinite(rate) || rate <= 0.0 || rate >= kLargestExchangeRate)
    throw LedgerFormatError(u"Exchange rate must be a finite number above 0 and below 1e9."_s);
  auto c = ExchangeRatesCompanion::insert(fromCurrency, toCurrency, rate, QDateTime::currentDateTime());
  c.source = source;
  // Every call gets a new id, so the replace never meets a conflict: the
  // pair's earlier rows stay.
  db().insert(ExchangeRatesTable::instance(), c, InsertMode::insertOrReplace);
}

}  // namespace quorvi
