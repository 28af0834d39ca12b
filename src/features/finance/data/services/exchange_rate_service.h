#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace quorvi {

class ExchangeRatesDao;

/// A rate (units of the target currency per unit of the source) and where
/// it came from: "api", "manual" or "fallback_last_known".
struct RateDetails {
  double rate = 0.0;
  QString source;
  friend bool operator==(const RateDetails&, const RateDetails&) = default;
};

/// Rates between currencies for the base-currency value of money. Prefers a
/// fresh or hand-set stored rate, then the web service, then a stored rate
/// of any age, then a small built-in table. When none of them knows the
/// pair there is no rate: a made-up 1.0 would store a wrong base amount.
///
/// Network calls wait on a local event loop (at most `timeout`), so callers
/// on the UI thread get their answer directly.
class ExchangeRateService final {
public:
  struct Options {
    /// The web service's address (`<address>/v6/latest/USD` is asked).
    /// Empty: offline, no request. It must be https unless on loopback.
    QUrl address;
    std::chrono::milliseconds timeout = std::chrono::seconds(10);
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  ExchangeRateService(ExchangeRatesDao& rates, QNetworkAccessManager* network, Options options);

  /// Database errors reach the caller; network ones end in the fallbacks.
  [[nodiscard]] std::optional<RateDetails> getRateDetails(const QString& from, const QString& to);
  [[nodiscard]] std::optional<double> getRate(const QString& from, const QString& to);
  /// The amount itself for equal currencies, else amount × rate.
  [[nodiscard]] std::optional<double> convert(const QString& from, const QString& to, double amount);
  /// From the stored and built-in rates only; never the network.
  [[nodiscard]] std::optional<RateDetails> getLocalRateDetails(const QString& from, const QString& to);
  /// Stores a hand-set rate (finite, above 0), used whatever its age.
  /// Throws LedgerFormatError for any other value.
  void setManualRate(const QString& from, const QString& to, double rate);

  /// The built-in rate of a pair, if the table has one.
  [[nodiscard]] static std::optional<double> builtInRate(const QString& from, const QString& to);
  /// Whether the address may be asked: https, or any scheme on loopback.
  [[nodiscard]] static bool isAllowedAddress(const QUrl& address);

private:
  [[nodiscard]] std::optional<double> fetchFromApi(const QString& from, const QString& to);
  /// The USD table, from memory when fetched less than 24 hours ago.
  [[nodiscard]] std::optional<QHash<QString, double>> openRates();
  [[nodiscard]] bool isFresh(const QDateTime& time) const;

  ExchangeRatesDao& rates_;
  QNetworkAccessManager* network_;
  Options options_;
  QHash<QString, double> cachedRates_;
  QDateTime cachedAt_;
};

}  // namespace quorvi
