// Stored exchange rates: the newest row of a pair answers, in its own
// direction only; a pair without rows has no rate.
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/ledger_errors.h"

#include "../schema_fixture.h"

#include <limits>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens a database for each test. Since rates() and c() work on the same one, raw SQL can shift
// timestamps between DAO calls instead of waiting for time to pass.
class ExchangeRatesDaoTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
  }

  DatabaseConnection& c() { return db->connection(); }
  ExchangeRatesDao& rates() { return db->exchangeRatesDao(); }

  // Owns the database that c() and rates() hand out references to, so those are valid only while
  // it is set.
  std::unique_ptr<AppDatabase> db;
};

TEST_F(ExchangeRatesDaoTest, NoStoredRowMeansNoRate) {
  EXPECT_FALSE(rates().getRate(u"USD"_s, u"EGP"_s));
  // Only EGP to USD is stored. Asking for USD to EGP must not be answered with the inverse, 1 /
  // 0.02 = 50, and lower-case codes don't match either.
  rates().upsertRate(u"EGP"_s, u"USD"_s, 0.02);
  struct Case {
    QString from;
    QString to;
  };
  // The opposite direction, an unknown pair and equal codes are all "no rate", never 1.0.
  for (const Case& k : {Case{u"USD"_s, u"EGP"_s}, Case{u"SAR"_s, u"EGP"_s}, Case{u"EGP"_s, u"EGP"_s},
                        Case{u"egp"_s, u"usd"_s}}) {
    EXPECT_FALSE(rates().getRate(k.from, k.to)) << k.from.toStdString() << "->" << k.to.toStdString();
  }
  // Shows that the stored pair can be found, so the misses above are not due to a failed store.
  ASSERT_TRUE(rates().getRate(u"EGP"_s, u"USD"_s));
}

TEST_F(ExchangeRatesDaoTest, EveryStoreAddsARowAndTheNewestAnswers) {
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  rates().upsertRate(u"USD"_s, u"EGP"_s, 48.5);
  // Ages the first row by an hour. Both stores may fall within one second, and then the time alone
  // could not tell them apart.
  c().execute("UPDATE exchange_rates SET fetched_at = fetched_at - 3600");
  // Has many significant digits, so the exact comparison below would catch rounding on the way in
  // or out.
  const double precise = 0.020304050607080910;
  rates().upsertRate(u"USD"_s, u"EGP"_s, precise);
  EXPECT_EQ(c().scalar("SELECT count(*) FROM exchange_rates")->toInt64(), 2);

  const auto newest = rates().getRate(u"USD"_s, u"EGP"_s);
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->rate, precise);
  EXPECT_EQ(newest->source, u"api"_s);
  EXPECT_GE(newest->fetchedAt.toSecsSinceEpoch(), before);
  EXPECT_LE(newest->fetchedAt.toSecsSinceEpoch(), QDateTime::currentSecsSinceEpoch());
  EXPECT_EQ(newest->id.size(), 36);

  // fetched_at orders the rows, not the order of insertion.
  c().execute("UPDATE exchange_rates SET fetched_at = fetched_at + 7200 WHERE rate = 48.5");
  // The first row went back 3600 seconds and then forward 7200, so it is now about an hour ahead
  // of the second and answers again.
  EXPECT_EQ(rates().getRate(u"USD"_s, u"EGP"_s)->rate, 48.5);
}

TEST_F(ExchangeRatesDaoTest, OfRowsFetchedInOneSecondTheLastStoredAnswers) {
  for (const double rate : {48.1, 48.2, 48.3, 48.4, 48.5}) rates().upsertRate(u"USD"_s, u"EGP"_s, rate);
  // Makes all five times equal, which leaves the order of storing to decide: 48.5 came last.
  c().execute("UPDATE exchange_rates SET fetched_at = 1700000000");
  EXPECT_EQ(rates().getRate(u"USD"_s, u"EGP"_s)->rate, 48.5);
}

TEST_F(ExchangeRatesDaoTest, UpsertRateRefusesRatesThatAreNotSaneNumbers) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  // Zero is refused with either sign, and kLargestExchangeRate is itself refused, so a valid rate
  // must lie below it.
  for (const double rate : {-2.0, 0.0, -0.0, infinity, -infinity, std::numeric_limits<double>::quiet_NaN(), 1e300,
                            ExchangeRatesDao::kLargestExchangeRate}) {
    SCOPED_TRACE(rate);
    EXPECT_THROW(rates().upsertRate(u"USD"_s, u"EGP"_s, rate), LedgerFormatError);
    // Checked after each refusal: a rejected rate must leave no row behind.
    EXPECT_EQ(c().scalar("SELECT count(*) FROM exchange_rates")->toInt64(), 0);
  }
  // The smallest and largest rates of real currency pairs are stored as given.
  rates().upsertRate(u"IRR"_s, u"KWD"_s, 7.3e-6);
  rates().upsertRate(u"KWD"_s, u"IRR"_s, 1.37e5);
  EXPECT_EQ(rates().getRate(u"IRR"_s, u"KWD"_s)->rate, 7.3e-6);
  EXPECT_EQ(rates().getRate(u"KWD"_s, u"IRR"_s)->rate, 1.37e5);
}

TEST_F(ExchangeRatesDaoTest, ClearingUserDataEmptiesRatesAndKeepsCurrencies) {
  rates().upsertRate(u"USD"_s, u"EGP"_s, 48.5);
  // Currencies are reference data here and survive in their original order, while the rates are
  // gone.
  db->clearAllUserData();
  EXPECT_FALSE(rates().getRate(u"USD"_s, u"EGP"_s));
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT code FROM currencies ORDER BY rowid"_s),
            (QStringList{u"EGP"_s, u"USD"_s, u"SAR"_s, u"EUR"_s, u"AED"_s, u"KWD"_s, u"GBP"_s}));
}

}  // namespace
}  // namespace quorvi
