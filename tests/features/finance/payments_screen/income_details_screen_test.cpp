#include "features/finance/payments_state_holder_recipes.h"
#include "features/finance/presentation/pages/income_details_screen.h"

#include "finance_screen_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace quorvi {
namespace {

class IncomeDetailsScreenTest : public testing::FinanceScreenFixture {
protected:
  // Ali owes 500 EGP and paid 200; Badr owes 20 USD and paid all of it.
  void twoCurrencies() {
    marchDue("d1", "s1", 500);
    marchPayment("p1", "s1", 200, "d1");
    marchDue("d2", "s2", 20, "USD");
    marchPayment("p2", "s2", 20, "d2", "USD", 50.0);
  }
  std::vector<Student> students() { return {student("s1", "Ali"), student("s2", "Badr", "USD")}; }

  std::unique_ptr<IncomeDetailsScreen> open(ExchangeRateCubit& rates) {
    auto screen = std::make_unique<IncomeDetailsScreen>(*financeCubit, rates, [] {},
                                                        [] { return testing::kFinanceScreenNow; });
    screen->resize(480, 900);
    screen->show();
    uikit::waitUntil([&] { return !std::holds_alternative<ExchangeRateLoading>(rates.state()) &&
                                  !std::holds_alternative<ExchangeRateInitial>(rates.state()); });
    testing::processEvents();
    return screen;
  }
  static QString textOf(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
  }
};

TEST_F(IncomeDetailsScreenTest, OneCardPerCurrencyAndTheHeaderFromTheBaseTotals) {
  twoCurrencies();
  uikit::useTheme(true, false);
  FinanceCubit& overview = this->overview(students());
  auto rates = displayRates({{"USD", 50.0}});
  auto screen = open(*rates);
  const FinanceLoaded& month = *financeLoadedOf(overview.state());
  ASSERT_EQ(screen->mode(), u"cards");
  const auto cards = screen->cards();
  ASSERT_EQ(cards.size(), 2);
  EXPECT_EQ(cards[0]->objectName(), "income-card-EGP");
  EXPECT_EQ(cards[1]->objectName(), "income-card-USD");
  EXPECT_EQ(textOf(cards[0], "income-card-expected"), "500 EGP");
  EXPECT_EQ(textOf(cards[1], "income-card-collected"), "20 USD");
  // No display currency chosen: the header is the month's base summary and
  // each card's "≈" is in the base, turned from the card's own currency.
  EXPECT_EQ(screen->header()->collectedLabel()->text(), QString::number(month.summary.collectedTotal) + " EGP");
  EXPECT_EQ(screen->header()->expectedLabel()->text(),
            "Expected: " + QString::number(month.summary.expectedTotal) + " EGP");
  EXPECT_EQ(textOf(cards[1], "income-card-collected-approx"), "≈ 1000 EGP");
  EXPECT_EQ(textOf(cards[0], "income-card-expected-approx"), "≈ 500 EGP");
}

TEST_F(IncomeDetailsScreenTest, ADisplayCurrencyConvertsEachCardFromItsOwnCurrencyOrLeavesItAlone) {
  twoCurrencies();
  uikit::useTheme(true, false);
  FinanceCubit& overview = this->overview(students());
  const qint64 baseCollected = financeLoadedOf(overview.state())->summary.collectedTotal;
  const struct {
    std::map<QString, double> table;
    const char* display;
    QString header;
    const char* egpExpected;
    const char* usdCollected;
  } cases[] = {
      // USD at 50 EGP: EGP amounts divided by 50; the USD card is already USD.
      {{{"USD", 50.0}}, "USD", QString::number(std::llround(baseCollected / 50.0)) + " USD", "≈ 10 USD", "≈ 20 USD"},
      // SAR at 12.5 EGP, USD at 50: the USD card goes to EGP first (1000), then to SAR.
      {{{"USD", 50.0}, {"SAR", 12.5}}, "SAR", QString::number(std::llround(baseCollected / 12.5)) + " SAR",
       "≈ 40 SAR", "≈ 80 SAR"},
      // A rate of 0 or none is never used: figures stay as they are, labelled with their own currency.
      {{{"USD", 50.0}, {"EUR", 0.0}}, "EUR", QString::number(baseCollected) + " EGP", "≈ 500 EGP", "≈ 20 USD"},
      {{{"USD", 50.0}}, "GBP", QString::number(baseCollected) + " EGP", "≈ 500 EGP", "≈ 20 USD"},
      // The base itself: every "≈" equals its plain figure.
      {{{"USD", 50.0}}, "EGP", QString::number(baseCollected) + " EGP", "≈ 500 EGP", "≈ 1000 EGP"},
  };
  for (const auto& k : cases) {
    auto rates = displayRates(k.table);
    auto screen = open(*rates);
    screen->setDisplayCurrency(QString::fromLatin1(k.display));
    const auto cards = screen->cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(screen->header()->collectedLabel()->text(), k.header) << k.display;
    EXPECT_EQ(textOf(cards[0], "income-card-expected-approx"), QString::fromUtf8(k.egpExpected)) << k.display;
    EXPECT_EQ(textOf(cards[1], "income-card-collected-approx"), QString::fromUtf8(k.usdCollected)) << k.display;
    EXPECT_EQ(screen->header()->currencyBox()->currentText(), QString::fromLatin1(k.display));
  }
}

TEST_F(IncomeDetailsScreenTest, AMonthWithoutDuesShowsTheEmptyViewAndRatesAreReadOnce) {
  uikit::useTheme(false, false);
  overview({student("s1", "Ali")});
  int reads = 0;
  ExchangeRateCubit::Dependencies deps;
  deps.rateDetails = [&reads](const QString&, const QString&) -> std::optional<ExchangeRateQuote> {
    ++reads;
    return ExchangeRateQuote{2.0, QStringLiteral("test")};
  };
  ExchangeRateCubit rates(std::move(deps));
  auto screen = open(rates);
  EXPECT_EQ(screen->mode(), u"empty");
  EXPECT_EQ(textOf(screen.get(), "income-empty"), "لا يوجد دخل مسجل في هذه الفترة");
  // Arabic: the money form of the Arabic screens.
  EXPECT_EQ(screen->header()->collectedLabel()->text(), QString::fromUtf8("٠ ج.م"));
  // Base EGP: USD, SAR, EUR, AED, KWD and GBP.
  EXPECT_EQ(reads, 6);
  financeCubit->loadCurrentMonth();
  testing::processEvents();
  EXPECT_EQ(reads, 6);
}

// The display rates are read on the turn after the month lands: the cards
// wait for them and are built once, then live on while nothing changes.
TEST_F(IncomeDetailsScreenTest, TheCardsWaitForTheRatesAndAreBuiltOnce) {
  twoCurrencies();
  uikit::useTheme(true, false);
  overview(students());
  auto rates = displayRates({{"USD", 50.0}});
  IncomeDetailsScreen screen(*financeCubit, *rates, [] {}, [] { return testing::kFinanceScreenNow; });
  EXPECT_EQ(screen.mode(), u"loading");
  EXPECT_TRUE(screen.cards().isEmpty());
  ASSERT_TRUE(uikit::waitUntil([&] { return screen.mode() == u"cards"; }));
  const auto cards = screen.cards();
  ASSERT_EQ(cards.size(), 2);
  EXPECT_EQ(textOf(cards[1], "income-card-collected-approx"), "≈ 1000 EGP");
  QPointer<IncomeCurrencyGroupCard> first(cards[0]);
  testing::processEvents();
  financeCubit->loadCurrentMonth();
  testing::processEvents();
  EXPECT_EQ(screen.cards().value(0), first.data()) << "an unchanged month keeps its cards";
}

TEST_F(IncomeDetailsScreenTest, LooksInBothLanguagesAndThemes) {
  twoCurrencies();
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'Omar')");
  marchDue("d3", "s3", 300);
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      if (financeCubit) financeCubit->close();
      overview({student("s1", english ? "Ali Hassan" : "علي حسن"), student("s2", english ? "Badr" : "بدر", "USD"),
                student("s3", english ? "Omar" : "عمر")});
      auto rates = displayRates({{"USD", 50.0}});
      auto screen = open(*rates);
      const QString name = QStringLiteral("income_details_%1.png").arg(QString::fromLatin1(lookName(english, dark)));
      ASSERT_TRUE(testing::renderToPng(*screen, testing::screenshotPath(name), QSize(480, 1000)));
    }
  }
}

// The finance overview's history as the read worker reads it: the same
// months and figures as the reads of the UI thread, oldest first.
class FinanceHistoryReadTest : public testing::FinanceScreenFixture {};

TEST_F(FinanceHistoryReadTest, TheMonthsBeforeAsTheOverviewReadsThem) {
  marchDue("d1", "s1", 500);
  marchPayment("p1", "s1", 200, "d1");
  marchDue("d2", "s2", 20, "USD");
  marchPayment("p2", "s2", 20, "d2", "USD", 50.0);
  FinanceCubit& overview = this->overview({student("s1", "Ali"), student("s2", "Badr", "USD")});
  const FinancePeriodSummary march = financeLoadedOf(overview.state())->summary;
  ASSERT_GT(march.expectedTotal, 0);

  const auto history = readFinanceHistory(c(), QDate(2026, 4, 20).startOfDay(), FinanceCubit::kHistoryMonths);
  ASSERT_TRUE(history.has_value()) << history.error().message().toStdString();
  ASSERT_EQ(history->size(), 11u);
  EXPECT_EQ(history->front().month, 5);
  EXPECT_EQ(history->front().year, 2025);
  const FinancePeriodSummary& last = history->back();
  EXPECT_EQ(last.month, 3);
  EXPECT_EQ(last.year, 2026);
  EXPECT_EQ(last.expectedTotal, march.expectedTotal);
  EXPECT_EQ(last.collectedTotal, march.collectedTotal);
  EXPECT_EQ(last.netCash, march.netCash);
  EXPECT_EQ(last.expensesTotal, march.expensesTotal);
  EXPECT_EQ(last.baseCurrency, march.baseCurrency);
  EXPECT_EQ((*history)[9].expectedTotal, 0);  // February: nothing due

  // A broken file is a failure, never an empty history.
  c().execute("PRAGMA foreign_keys = OFF");
  c().execute("DROP TABLE billing_obligations");
  EXPECT_FALSE(readFinanceHistory(c(), QDate(2026, 4, 20).startOfDay(), 2).has_value());
}

}  // namespace
}  // namespace quorvi
