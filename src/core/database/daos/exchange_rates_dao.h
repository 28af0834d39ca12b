#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/finance_tables.h"

#include <QString>

#include <optional>

namespace quorvi {

/// Stored exchange rates: one row per store, the newest `fetched_at` of a
/// pair answers. A pair without rows has no rate (never a made-up 1.0);
/// codes are taken as given, equal ones included.
class ExchangeRatesDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Rates at or above this are refused as broken answers.
  static constexpr double kLargestExchangeRate = 1e9;

  /// The newest row from `fromCurrency` to `toCurrency` (that direction
  /// only), or none; of rows fetched in one second the last stored.
  [[nodiscard]] std::optional<ExchangeRate> getRate(const QString& fromCurrency, const QString& toCurrency);
  /// Adds a row with the rate as given, source "api", fetched now. Earlier
  /// rows of the pair stay. Throws LedgerFormatError, writing nothing, for a
  /// rate that is not finite, not above 0 or not below kLargestExchangeRate.
  void upsertRate(const QString& fromCurrency, const QString& toCurrency, double rate);
  /// As upsertRate, with source "manual": a rate the teacher set by hand.
  void storeManualRate(const QString& fromCurrency, const QString& toCurrency, double rate);

private:
  void storeRate(const QString& fromCurrency, const QString& toCurrency, double rate, const QString& source);
};

}  // namespace quorvi
