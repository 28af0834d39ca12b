#include "core/database/daos/exchange_rates_dao.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace quorvi {

std::optional<ExchangeRate> ExchangeRatesDao::getRate(const QString& fromCurrency, const QString& toCurrency) {
  return db().selectFirst(ExchangeRatesTable::instance(),
                          "SELECT * FROM exchange_rates WHERE from_currency = ? AND to_currency = ? "
                          "ORDER BY fetched_at DESC LIMIT 1",
                          {fromCurrency, toCurrency});
}

void ExchangeRatesDao::upsertRate(const QString& fromCurrency, const QString& toCurrency, double rate) {
  auto c = ExchangeRatesCompanion::insert(fromCurrency, toCurrency, rate, QDateTime::currentDateTime());
  c.source = u"api"_s;
  // Every call gets a new id, so the replace never meets a conflict: the
  // pair's earlier rows stay.
  db().insert(ExchangeRatesTable::instance(), c, InsertMode::insertOrReplace);
}

}  // namespace quorvi
