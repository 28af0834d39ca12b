/*
 * Checks how income amounts are converted and grouped, and how the exchange rates behind them are
 * loaded. IncomeFigures takes the rates as a state and falls back to the original currency
 * whenever no usable rate is there, so a missing rate never changes an amount. Grouping keeps
 * pointers to the month's lines, which is why FinanceStudentRows and its sharing between copies
 * are tested alongside. ExchangeRateCubit is driven through injected callbacks, and its state can
 * be read as soon as loadRates returns.
 */
#include "features/finance/presentation/bloc/exchange_rate_cubit.h"
#include "features/finance/presentation/bloc/income_figures.h"


#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace quorvi {
namespace {

// A rate is the number of base units for one unit of the foreign currency: 50.0 for USD means that
// 1 USD is 50 EGP.
ExchangeRateLoaded incomeRates(std::map<QString, double> rates) {
  ExchangeRateLoaded loaded;
  loaded.baseCurrency = QStringLiteral("EGP");
  loaded.rates = std::move(rates);
  return loaded;
}

TEST(IncomeFiguresTest, HeaderFromTheBaseTotalsThenTheDisplayRate) {
  FinancePeriodSummary summary;
  summary.baseCurrency = QStringLiteral("EGP");
  summary.expectedTotal = 10000;
  summary.collectedTotal = 2525;
  struct Case {
    const char* name;
    std::optional<QString> display;
    ExchangeRateState rates;
    MoneyAmount expected;
    MoneyAmount collected;
  };
  const QString egp = QStringLiteral("EGP");
  const QString usd = QStringLiteral("USD");
  // Conversion divides by the rate: 10000 / 50 = 200, and 2525 / 50 = 50.5, which rounds to 51. In
  // every row without a usable rate, such as 0, NaN, loading or failed, both figures stay in EGP
  // with their full amounts.
  const Case cases[] = {
      {"no display currency", std::nullopt, incomeRates({{usd, 50.0}}), {10000, egp}, {2525, egp}},
      {"the base chosen", egp, incomeRates({{usd, 50.0}}), {10000, egp}, {2525, egp}},
      {"converted, halves away from zero", usd, incomeRates({{usd, 50.0}}), {200, usd}, {51, usd}},
      {"rates not loaded", usd, ExchangeRateLoading{}, {10000, egp}, {2525, egp}},
      {"rate of 0", usd, incomeRates({{usd, 0.0}}), {10000, egp}, {2525, egp}},
      {"no rate read", usd, incomeRates({}), {10000, egp}, {2525, egp}},
      {"not a number", usd, incomeRates({{usd, std::numeric_limits<double>::quiet_NaN()}}), {10000, egp}, {2525, egp}},
      {"rates failed", usd, ExchangeRateError{}, {10000, egp}, {2525, egp}},
  };
  for (const auto& c : cases) {
    const auto figures = IncomeFigures::header(summary, c.display, c.rates);
    EXPECT_EQ(figures.expected, c.expected) << c.name;
    EXPECT_EQ(figures.collected, c.collected) << c.name;
  }
}

TEST(IncomeFiguresTest, CardsTurnFromTheirOwnCurrency) {
  // Turning USD into EUR needs both rates, since each one leads only to or from the base currency.
  const auto rates = incomeRates({{QStringLiteral("USD"), 50.0}, {QStringLiteral("EUR"), 55.0}});
  const QString egp = QStringLiteral("EGP");
  // 110 USD = 5500 EGP = 100 EUR.
  EXPECT_EQ(IncomeFigures::cardAmount(110, QStringLiteral("USD"), egp, QStringLiteral("EUR"), rates),
            (MoneyAmount{100, QStringLiteral("EUR")}));
  // With no display currency chosen, the card keeps its own currency even though a rate for it is
  // loaded.
  EXPECT_EQ(IncomeFigures::cardAmount(110, QStringLiteral("USD"), egp, std::nullopt, rates),
            (MoneyAmount{110, QStringLiteral("USD")}));
  // No rate for SAR: the card stays in SAR, never counted at 1.0.
  EXPECT_EQ(IncomeFigures::cardAmount(70, QStringLiteral("SAR"), egp, QStringLiteral("EUR"), rates),
            (MoneyAmount{70, QStringLiteral("SAR")}));
}

TEST(IncomeFiguresTest, GroupsByCurrencyInFirstSeenOrder) {
  std::vector<FinanceStudentRow> rows(4);
  rows[0].currency = QStringLiteral("USD");
  rows[0].amount = 30;
  rows[0].paid = 10;
  rows[1].currency = QStringLiteral("EGP");
  rows[1].amount = 500;
  rows[2].currency = QStringLiteral("USD");
  rows[2].amount = 20;
  rows[2].paid = 20;
  rows[3].currency = QStringLiteral("SAR");
  rows[3].amount = 0;  // no due: no income line
  const auto groups = IncomeFigures::currencyGroups(rows);
  // Three rows with an amount make two groups. The third row joins the USD group opened by the
  // first, 30 + 20 = 50 expected and 10 + 20 = 30 collected, and EGP stays second.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].currency, u"USD");
  EXPECT_EQ(groups[0].expected, 50);
  EXPECT_EQ(groups[0].collected, 30);
  EXPECT_EQ(groups[0].lines.size(), 2u);
  EXPECT_EQ(groups[1].currency, u"EGP");
}

// The month's lines are shared by the copies of a state: a change made
// through one copy leaves the others as they were, and equal lines compare
// equal whether shared or not.
TEST(FinanceStudentRowsTest, CopiesShareTheLinesUntilOneIsChanged) {
  std::vector<FinanceStudentRow> lines(2);
  lines[0].currency = QStringLiteral("USD");
  lines[0].amount = 30;
  lines[1].currency = QStringLiteral("EGP");
  lines[1].amount = 500;
  const FinanceStudentRows month(lines);
  FinanceStudentRows copy = month;
  // Compares addresses, not contents: equal lines held twice would pass the comparison below but
  // fail here.
  EXPECT_EQ(&copy.rows(), &month.rows()) << "a copy shares the lines";
  EXPECT_EQ(copy, month);
  EXPECT_EQ(FinanceStudentRows(lines), month) << "equal lines that are not shared";

  // The first change through the copy gives it lines of its own. Without that step the push would
  // also show up in month, which must still have two lines.
  copy.push_back(lines[0]);
  EXPECT_EQ(copy.size(), 3u);
  EXPECT_EQ(month.size(), 2u) << "the original keeps its lines";
  EXPECT_NE(copy, month);
  EXPECT_EQ(month[1].amount, 500);

  copy.clear();
  EXPECT_TRUE(copy.empty());
  // An emptied object equals one that never held lines, so comparing states does not depend on how
  // they became empty.
  EXPECT_EQ(copy, FinanceStudentRows());
  EXPECT_EQ(FinanceStudentRows(std::vector<FinanceStudentRow>{}), FinanceStudentRows()) << "no lines, shared or not";
  const std::vector<FinanceStudentRow>& asVector = month;
  EXPECT_EQ(asVector, lines);
}

// The groups point into the lines they were made from, in their order.
TEST(IncomeFiguresTest, GroupLinesAreTheMonthsOwnLines) {
  std::vector<FinanceStudentRow> lines(3);
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].currency = i == 1 ? QStringLiteral("EGP") : QStringLiteral("USD");
    lines[i].amount = 10 * qint64(i + 1);
  }
  const FinanceStudentRows month(lines);
  // The groups hold addresses inside month, so month must outlive them and keep its lines
  // unchanged while they are in use.
  const auto groups = IncomeFigures::currencyGroups(month);
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[0].lines.size(), 2u);
  EXPECT_EQ(groups[0].lines[0], &month[0]);
  EXPECT_EQ(groups[0].lines[1], &month[2]);
  ASSERT_EQ(groups[1].lines.size(), 1u);
  EXPECT_EQ(groups[1].lines[0], &month[1]);
}

TEST(ExchangeRateCubitTest, ReadsEveryDisplayCurrencyButTheBase) {
  // The callback below captures this list by reference, so it is declared before the cubit and
  // outlives it.
  QStringList asked;
  ExchangeRateCubit cubit({.rateDetails = [&](const QString& from, const QString& to) -> std::optional<ExchangeRateQuote> {
                             asked.push_back(from + u'>' + to);
                             if (from == u"KWD") return std::nullopt;  // unknown: left out
                             return ExchangeRateQuote{2.0, QStringLiteral("api")};
                           },
                           .clock = [] { return QDate(2025, 3, 1).startOfDay(); }});
  cubit.loadRates(QStringLiteral("USD"));
  // Pins the direction as well as the order: the foreign currency comes first and the base second,
  // which matches rates counted in base units.
  EXPECT_EQ(asked, (QStringList{u"SAR>USD"_qs, u"EUR>USD"_qs, u"AED>USD"_qs, u"KWD>USD"_qs, u"GBP>USD"_qs}));
  const auto* loaded = std::get_if<ExchangeRateLoaded>(&cubit.state());
  ASSERT_NE(loaded, nullptr);
  // Five pairs were asked and one had no quote, so four remain. One unknown currency does not turn
  // the whole load into an error.
  EXPECT_EQ(loaded->rates.size(), 4u);
  EXPECT_FALSE(loaded->rates.count(QStringLiteral("KWD")));
  EXPECT_EQ(loaded->sources.at(QStringLiteral("EUR")), u"api");
}

TEST(ExchangeRateCubitTest, AnExceptionGivesTheError) {
  // The exception is thrown inside loadRates, which must catch it and turn it into the error
  // state; if it escaped, the test would fail before reading the state.
  ExchangeRateCubit cubit({.rateDetails = [](const QString&, const QString&) -> std::optional<ExchangeRateQuote> {
    throw std::runtime_error("disk");
  }});
  cubit.loadRates(QStringLiteral("EGP"));
  EXPECT_TRUE(std::holds_alternative<ExchangeRateError>(cubit.state()));
}

}  // namespace
}  // namespace quorvi
