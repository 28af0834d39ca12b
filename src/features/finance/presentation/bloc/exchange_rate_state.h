#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <variant>

namespace quorvi {

struct ExchangeRateInitial {
  friend bool operator==(const ExchangeRateInitial&, const ExchangeRateInitial&) = default;
};
struct ExchangeRateLoading {
  friend bool operator==(const ExchangeRateLoading&, const ExchangeRateLoading&) = default;
};
/// Value of one unit of each currency in `baseCurrency`; a currency
/// without a known rate is absent.
struct ExchangeRateLoaded {
  std::map<QString, double> rates;
  std::map<QString, QString> sources;
  QString baseCurrency;
  QDateTime fetchedAt;
  friend bool operator==(const ExchangeRateLoaded&, const ExchangeRateLoaded&) = default;
};
/// Any two errors are equal.
struct ExchangeRateError {
  static constexpr const char* kMessageKey = "exchange_rate_load_failed";
  friend bool operator==(const ExchangeRateError&, const ExchangeRateError&) = default;
};

using ExchangeRateState = std::variant<ExchangeRateInitial, ExchangeRateLoading, ExchangeRateLoaded, ExchangeRateError>;

}  // namespace quorvi
