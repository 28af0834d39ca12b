/*
 * Supplies currency conversion rates by trying sources in order: a manual or recent stored rate,
 * the web service, an outdated stored rate, then a built-in table. Each answer carries a source
 * label, so callers can tell a current rate from a fallback. One downloaded table of rates against
 * USD is held in memory and serves other pairs for up to a day. A lookup that reaches the network
 * blocks its caller until the reply or the time limit; the local lookup uses storage and the
 * built-in table alone.
 */
#include "features/finance/data/services/exchange_rate_service.h"

#include "core/database/daos/exchange_rates_dao.h"

#include <QDebug>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cmath>

namespace quorvi {

namespace {

const QString kRateSourceApi = QStringLiteral("api");
const QString kRateSourceManual = QStringLiteral("manual");
const QString kRateSourceFallback = QStringLiteral("fallback_last_known");

struct BuiltInExchangeRate {
  const char* from;
  const char* to;
  double rate;
};

// Each row is one direction and is neither inverted nor chained: USD to EGP is listed, but EGP to
// USD finds nothing here.
constexpr BuiltInExchangeRate kBuiltInExchangeRates[] = {
    {"USD", "EGP", 49.0}, {"USD", "SAR", 3.75}, {"USD", "EUR", 0.92}, {"USD", "AED", 3.67},
    {"SAR", "EGP", 8.0},  {"SAR", "USD", 0.27}, {"SAR", "EUR", 0.25}, {"SAR", "AED", 0.98},
    {"EUR", "EGP", 53.5}, {"EUR", "USD", 1.09}, {"EUR", "SAR", 4.08}, {"EUR", "AED", 4.0},
    {"AED", "EGP", 12.3}, {"AED", "USD", 0.27}, {"AED", "SAR", 1.02}, {"AED", "EUR", 0.25},
    {"KWD", "EGP", 160.0}, {"KWD", "USD", 3.26}, {"KWD", "SAR", 12.2}, {"KWD", "EUR", 3.0},
};

// Rejects NaN, infinity, zero and negatives; the upper bound itself is also refused. Stored and
// fetched rates both pass through this before use.
bool usableExchangeRate(double value) {
  return std::isfinite(value) && value > 0.0 && value < ExchangeRatesDao::kLargestExchangeRate;
}

}  // namespace

ExchangeRateService::ExchangeRateService(ExchangeRatesDao& rates, QNetworkAccessManager* network, Options options)
    : rates_(rates), network_(network), options_(std::move(options)) {}

std::optional<double> ExchangeRateService::builtInRate(const QString& from, const QString& to) {
  for (const auto& r : kBuiltInExchangeRates)
    if (from == QLatin1StringView(r.from) && to == QLatin1StringView(r.to)) return r.rate;
  return std::nullopt;
}

// Plain http is accepted just for this machine: the name localhost or a literal loopback IP. Any
// other host name gives a null QHostAddress and is refused without a DNS lookup.
bool ExchangeRateService::isAllowedAddress(const QUrl& address) {
  if (!address.isValid() || address.host().isEmpty()) return false;
  if (address.scheme() == u"https") return true;
  if (address.scheme() != u"http") return false;
  const QString host = address.host();
  if (host == u"localhost") return true;
  const QHostAddress ip(host);
  return !ip.isNull() && ip.isLoopback();
}

std::optional<RateDetails> ExchangeRateService::getRateDetails(const QString& from, const QString& to) {
  if (from == to) return RateDetails{1.0, kRateSourceApi};
  const auto stored = rates_.getRate(from, to);
  // A manual rate does not expire, so it wins over the service for as long as it is stored and
  // usable. Other stored rates must also be fresh.
  if (stored && usableExchangeRate(stored->rate) && (stored->source == kRateSourceManual || isFresh(stored->fetchedAt)))
    return RateDetails{stored->rate, stored->source};
  if (const auto fetched = fetchFromApi(from, to)) return RateDetails{*fetched, kRateSourceApi};
  // Reached when the stored rate is outdated and the fetch gave nothing; the label changes to
  // fallback whatever source was stored.
  if (stored && usableExchangeRate(stored->rate)) return RateDetails{stored->rate, kRateSourceFallback};
  if (const auto table = builtInRate(from, to)) return RateDetails{*table, kRateSourceFallback};
  return std::nullopt;
}

std::optional<double> ExchangeRateService::getRate(const QString& from, const QString& to) {
  const auto details = getRateDetails(from, to);
  return details ? std::optional<double>(details->rate) : std::nullopt;
}

std::optional<double> ExchangeRateService::convert(const QString& from, const QString& to, double amount) {
  if (from == to) return amount;
  const auto rate = getRate(from, to);
  return rate ? std::optional<double>(amount * *rate) : std::nullopt;
}

// Never asks the network. Even a fresh stored rate is labelled fallback here unless it was entered
// manually, because freshness is not checked.
std::optional<RateDetails> ExchangeRateService::getLocalRateDetails(const QString& from, const QString& to) {
  if (from == to) return RateDetails{1.0, kRateSourceManual};
  const auto stored = rates_.getRate(from, to);
  if (stored && usableExchangeRate(stored->rate))
    return RateDetails{stored->rate, stored->source == kRateSourceManual ? kRateSourceManual : kRateSourceFallback};
  if (const auto table = builtInRate(from, to)) return RateDetails{*table, kRateSourceFallback};
  return std::nullopt;
}

void ExchangeRateService::setManualRate(const QString& from, const QString& to, double rate) {
  rates_.storeManualRate(from, to, rate);
}

bool ExchangeRateService::isFresh(const QDateTime& time) const {
  const QDateTime now = options_.now();
  // A time in the future counts as stale, so a clock set back cannot keep a rate alive. The limit
  // is exclusive: exactly 86,400 seconds old is already stale.
  return time.isValid() && time <= now && time.secsTo(now) < 86'400;
}

std::optional<double> ExchangeRateService::fetchFromApi(const QString& from, const QString& to) {
  const auto table = openRates();
  if (!table) return std::nullopt;
  const auto f = table->constFind(from);
  const auto t = table->constFind(to);
  // The negated comparison also catches NaN, and it keeps zero out of the division below.
  if (f == table->cend() || t == table->cend() || !(*f > 0.0)) {
    qDebug() << "exchange rates: unsupported currency pair:" << from + u'/' + to;
    return std::nullopt;
  }
  // Both entries are units per USD, so their quotient is the cross rate. With SAR at 3.75 and EGP
  // at 49, one SAR is 49 / 3.75, about 13.07 EGP.
  const double rate = *t / *f;
  if (!usableExchangeRate(rate)) {
    qDebug() << "exchange rates: unsupported currency pair:" << from + u'/' + to;
    return std::nullopt;
  }
  try {
    rates_.upsertRate(from, to, rate);
  } catch (const std::exception& e) {
    // The fetched rate is still right; only keeping it failed.
    qWarning() << "exchange rates: storing the fetched rate failed:" << e.what();
    return std::nullopt;
  }
  return rate;
}

std::optional<QHash<QString, double>> ExchangeRateService::openRates() {
  // Only a successful download sets this time, so after a failure the next lookup asks the service
  // again.
  if (cachedAt_.isValid() && isFresh(cachedAt_)) return cachedRates_;
  if (options_.address.isEmpty() || !network_) return std::nullopt;
  if (!isAllowedAddress(options_.address)) {
    qWarning() << "exchange rates: the service address must use https; not asking it";
    return std::nullopt;
  }
  QUrl url = options_.address;
  QString path = url.path();
  while (path.endsWith(u'/')) path.chop(1);
  // Trailing slashes were removed first, so a base path of "/api/" becomes "/api/v6/latest/USD"
  // without a double slash.
  url.setPath(path + QStringLiteral("/v6/latest/USD"));
  QNetworkRequest request(url);
  request.setTransferTimeout(static_cast<int>(options_.timeout.count()));
  QNetworkReply* reply = network_->get(request);
  QEventLoop loop;
  // Caps the whole wait. The transfer timeout above restarts whenever data moves, so a slow
  // trickle could outlast it.
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(options_.timeout);
  // Other events of this thread still run during this wait, so code elsewhere may execute before
  // it returns.
  loop.exec();
  // Either signal can end the loop; an unfinished reply means the timer did.
  if (!reply->isFinished()) {
    reply->abort();
    reply->deleteLater();
    qDebug() << "exchange rates: no answer within the time limit";
    return std::nullopt;
  }
  reply->deleteLater();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Status 0 means no HTTP answer arrived. An HTTP error such as 404 also sets error(), but it has
  // a status and is reported by the next check.
  if (reply->error() != QNetworkReply::NoError && status == 0) {
    qDebug() << "exchange rates: request failed:" << reply->errorString();
    return std::nullopt;
  }
  if (status != 200) {
    qDebug() << "exchange rates: Exchange-rate API returned" << status;
    return std::nullopt;
  }
  const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
  if (!doc.isObject() || doc.object().value(u"result").toString() != u"success") {
    qDebug() << "exchange rates: Invalid exchange-rate response";
    return std::nullopt;
  }
  const QJsonValue ratesValue = doc.object().value(u"rates");
  if (!ratesValue.isObject()) {
    qDebug() << "exchange rates: Exchange rates are missing";
    return std::nullopt;
  }
  QHash<QString, double> table;
  const QJsonObject ratesObject = ratesValue.toObject();
  // Non-numeric entries are skipped rather than failing the table; their currencies are later
  // treated as unsupported.
  for (auto it = ratesObject.begin(); it != ratesObject.end(); ++it)
    if (it.value().isDouble()) table.insert(it.key(), it.value().toDouble());
  if (!table.contains(QStringLiteral("USD"))) {
    qDebug() << "exchange rates: USD exchange rate is missing";
    return std::nullopt;
  }
  // Stored only after every check has passed, so a bad response never replaces the table or renews
  // its time.
  cachedRates_ = table;
  cachedAt_ = options_.now();
  return table;
}

}  // namespace quorvi
