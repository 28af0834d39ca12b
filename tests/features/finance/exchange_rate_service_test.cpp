/*
 * Runs the exchange rate service against a local HTTP peer and the stored exchange_rates rows, and
 * checks which source wins for a currency pair. A fresh or manual row answers without a request;
 * otherwise the service asks for the USD rates and derives the pair from them. When asking fails
 * or isn't possible, the stale row is used, then the built-in table, and a pair found in neither
 * has no rate. Tests choose the peer's answer through the shared reply member and count requests
 * with asked().
 */
#include "features/finance/data/services/exchange_rate_service.h"

#include "core/database/daos/exchange_rates_dao.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "backend_peer.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::BackendPeer;
using testing::PeerCall;
using testing::PeerFault;
using testing::PeerJson;
using testing::PeerReply;

class ExchangeRateServiceTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    // The handler reads reply when a request arrives, so a test can assign another answer after
    // SetUp and the next request gets it.
    peer.addRoute(QStringLiteral("/v6/"), [this](PeerCall&) { return reply; });
  }

  // Each call builds a new service over the same table and network manager, so what a test carries
  // from one service to the next is the stored rows.
  ExchangeRateService service(QUrl address, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return ExchangeRateService(c().dao<ExchangeRatesDao>(), &network,
                               ExchangeRateService::Options{.address = std::move(address), .timeout = timeout});
  }
  ExchangeRateService online() { return service(peer.url()); }

  void storeRow(const QString& from, const QString& to, double rate, const QString& source, qint64 ageSeconds) {
    // The age is taken off the current time: 25 * 3600 gives a row that was stored a day and an
    // hour ago.
    auto row = ExchangeRatesCompanion::insert(from, to, rate, QDateTime::currentDateTime().addSecs(-ageSeconds));
    row.source = source;
    c().insert(ExchangeRatesTable::instance(), row);
  }
  // Requests are counted for the USD list, since other pairs are worked out from that one answer.
  int asked() const { return peer.requestCount(QStringLiteral("/v6/latest/USD")); }

  static PeerReply ratesReply(const PeerJson& rates) {
    return PeerReply::json(200, PeerJson{{"result", "success"}, {"rates", rates}});
  }

  BackendPeer peer;
  QNetworkAccessManager network;
  PeerReply reply = ratesReply({{"USD", 1}, {"EGP", 50}, {"SAR", 3.75}});
};

TEST_F(ExchangeRateServiceTest, AFreshStoredRowSparesTheRequestAStaleOneAsks) {
  // The two ages sit on either side of the freshness limit: 23 hours is served from the table, 25
  // hours leads to a request.
  storeRow("USD", "EGP", 48.0, "api", 23 * 3600);
  storeRow("SAR", "EGP", 12.0, "api", 25 * 3600);
  auto rates = online();
  EXPECT_EQ(rates.getRateDetails("USD", "EGP"), (RateDetails{48.0, "api"}));
  EXPECT_EQ(asked(), 0);
  // SAR to EGP is crossed through USD, 50 / 3.75 or about 13.33, and that result replaces the
  // stored 12.
  EXPECT_EQ(rates.getRateDetails("SAR", "EGP"), (RateDetails{50.0 / 3.75, "api"}));
  EXPECT_EQ(asked(), 1);
  const auto stored = c().dao<ExchangeRatesDao>().getRate("SAR", "EGP");
  ASSERT_TRUE(stored.has_value());
  EXPECT_DOUBLE_EQ(stored->rate, 50.0 / 3.75);
  EXPECT_EQ(stored->source, "api");
}

TEST_F(ExchangeRateServiceTest, AMonthOldManualRowIsUsedAndTheMemoryCacheSparesASecondRequest) {
  // Age doesn't matter for a manual row: after 30 days it still answers with its own source and no
  // request.
  storeRow("EUR", "EGP", 55.0, "manual", 30 * 86400);
  auto rates = online();
  EXPECT_EQ(rates.getRateDetails("EUR", "EGP"), (RateDetails{55.0, "manual"}));
  EXPECT_EQ(asked(), 0);
  EXPECT_EQ(rates.getRateDetails("USD", "EGP"), (RateDetails{50.0, "api"}));
  // USD to SAR is read from the answer already fetched for USD to EGP, so the count stays at 1.
  EXPECT_EQ(rates.getRateDetails("USD", "SAR"), (RateDetails{3.75, "api"}));
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(rates.convert("USD", "USD", 12.5), 12.5);
  // A currency against itself is 1.0 in both lookups, but the source label differs between them.
  EXPECT_EQ(rates.getRateDetails("EGP", "EGP"), (RateDetails{1.0, "api"}));
  EXPECT_EQ(rates.getLocalRateDetails("EGP", "EGP"), (RateDetails{1.0, "manual"}));
}

TEST_F(ExchangeRateServiceTest, TheLocalLookupNeverAsksTheService) {
  storeRow("SAR", "EGP", 13.0, "api", 40 * 86400);
  auto rates = online();
  // The stored 13.0 is 40 days old and still wins over the built-in table; its label becomes
  // fallback_last_known. AED has no row and gets the table's 12.3, and GBP has neither.
  EXPECT_EQ(rates.getLocalRateDetails("SAR", "EGP"), (RateDetails{13.0, "fallback_last_known"}));
  EXPECT_EQ(rates.getLocalRateDetails("AED", "EGP"), (RateDetails{12.3, "fallback_last_known"}));
  EXPECT_EQ(rates.getLocalRateDetails("GBP", "EGP"), std::nullopt);
  EXPECT_EQ(asked(), 0);
}

TEST_F(ExchangeRateServiceTest, EachFailingReplyFallsBackToTheStoredRowThenTheTable) {
  // A row sets either answer or fault: a reply the service has to reject, or a connection problem
  // the peer produces.
  struct Case {
    const char* name;
    std::optional<PeerReply> answer;
    std::optional<PeerFault::Kind> fault;
  };
  const Case cases[] = {
      {"result error", PeerReply::json(200, PeerJson{{"result", "error"}}), std::nullopt},
      {"no USD", ratesReply({{"EGP", 50}}), std::nullopt},
      {"rates not an object", PeerReply::json(200, PeerJson{{"result", "success"}, {"rates", "x"}}), std::nullopt},
      {"status 500", PeerReply{500, "{}"}, std::nullopt},
      {"bad JSON", PeerReply{200, "{\"result\": "}, std::nullopt},
      {"rate of 0", ratesReply({{"USD", 1}, {"EGP", 0}}), std::nullopt},
      {"negative rate", ratesReply({{"USD", 1}, {"EGP", -4}}), std::nullopt},
      {"dropped connection", std::nullopt, PeerFault::Kind::drop},
      {"answer past the limit", std::nullopt, PeerFault::Kind::delay},
  };
  for (const auto& c : cases) {
    if (c.answer) reply = *c.answer;
    // The delay of 1500 ms outlasts the 300 ms timeout given to the service below.
    if (c.fault) peer.injectFault(PeerFault{.kind = *c.fault, .times = 3, .delay = std::chrono::milliseconds(1500)});
    auto rates = service(peer.url(), std::chrono::milliseconds(300));
    EXPECT_EQ(rates.getRateDetails("USD", "EGP"), (RateDetails{49.0, "fallback_last_known"})) << c.name;
    // A row 40 hours old is too stale to answer by itself, but once the request has failed it is
    // preferred to the table's 49.
    storeRow("USD", "EGP", 50.5, "api", 40 * 3600);
    EXPECT_EQ(rates.getRateDetails("USD", "EGP"), (RateDetails{50.5, "fallback_last_known"})) << c.name;
    // The stored USD to EGP rate isn't inverted to answer EGP to USD.
    EXPECT_EQ(rates.getRateDetails("EGP", "USD"), std::nullopt) << c.name;
    // Without this reset the 50.5 row would answer the next case's first lookup, which expects 49.
    // The loop variable hides the fixture's c(), hence this->.
    this->c().execute("DELETE FROM exchange_rates");
    peer.clearFaults();
    reply = ratesReply({{"USD", 1}, {"EGP", 50}});
  }
}

TEST_F(ExchangeRateServiceTest, OfflineUsesTheTableAndKnowsNoRateOutsideIt) {
  // An empty address leaves the service with nothing to ask, which stands for being offline.
  auto rates = service(QUrl());
  EXPECT_EQ(rates.getRateDetails("USD", "EGP"), (RateDetails{49.0, "fallback_last_known"}));
  EXPECT_EQ(rates.getRateDetails("EGP", "USD"), std::nullopt);
  EXPECT_EQ(rates.getRateDetails("SAR", "KWD"), std::nullopt);
  EXPECT_EQ(rates.getLocalRateDetails("KWD", "EGP"), (RateDetails{160.0, "fallback_last_known"}));
  // A manual rate opens a pair the table lacks, for both lookups. Zero and NaN are refused with an
  // exception.
  rates.setManualRate("EGP", "USD", 0.02);
  EXPECT_EQ(rates.getRateDetails("EGP", "USD"), (RateDetails{0.02, "manual"}));
  EXPECT_EQ(rates.getLocalRateDetails("EGP", "USD"), (RateDetails{0.02, "manual"}));
  EXPECT_THROW(rates.setManualRate("EGP", "SAR", 0.0), std::exception);
  EXPECT_THROW(rates.setManualRate("EGP", "SAR", std::nan("")), std::exception);
  EXPECT_EQ(asked(), 0);
}

TEST_F(ExchangeRateServiceTest, OnlyHttpsOrLoopbackAddressesAreAsked) {
  // Plain http passes for loopback hosts, by name or by IPv4 or IPv6 address; a remote host needs
  // https, and ftp is refused even on loopback.
  const struct {
    const char* address;
    bool allowed;
  } cases[] = {{"https://rates.example.com", true},  {"http://rates.example.com", false},
               {"http://127.0.0.1:8080", true},     {"http://[::1]:9", true},
               {"http://localhost:1", true},        {"ftp://127.0.0.1", false},
               {"not a url", false}};
  for (const auto& c : cases)
    EXPECT_EQ(ExchangeRateService::isAllowedAddress(QUrl(QString::fromLatin1(c.address))), c.allowed) << c.address;
  // With the host no longer loopback, the lookup ends at the built-in 49, just as it does with no
  // address.
  QUrl plain = peer.url();
  plain.setHost("quorvi-rates.invalid");
  auto rates = service(plain);
  EXPECT_EQ(rates.getRateDetails("USD", "EGP"), (RateDetails{49.0, "fallback_last_known"}));
}

}  // namespace
}  // namespace quorvi
