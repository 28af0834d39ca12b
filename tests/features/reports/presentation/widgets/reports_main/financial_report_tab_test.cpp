// The financial tab: its utilities as tables, what it derives from the
// month, and what a reader sees and can open.
#include "features/reports/presentation/widgets/reports_main/financial_report_tab.h"
#include "features/reports/presentation/widgets/reports_main/reports_main_data_utils.h"

#include "core/widgets/cards/styled_text.h"
#include "features/reports/presentation/widgets/common/report_donut_card.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_line_chart_card.h"
#include "features/reports/presentation/widgets/common/report_list_row.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_bar_chart_card.h"
#include "features/reports/presentation/widgets/common/report_section_header.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include "../../../../../core/widgets/motion/ui_kit_test_support.h"

#include <QMap>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Sets the date, net profit and currency; the other amounts keep their defaults until a test
// writes them, so a case shows just the figures it depends on.
FinancePeriodSummary month(int year, int m, qint64 netProfit = 0) {
  FinancePeriodSummary s;
  s.year = year;
  s.month = m;
  s.netAfterExpenses = netProfit;
  s.baseCurrency = u"EGP"_s;
  return s;
}

// The first amount is in the currency the payment was made in, the second is the same money in the
// base currency. A payment without a group passes std::nullopt.
Payment payment(qint64 amount, qint64 base, std::optional<QString> group) {
  Payment p;
  p.amount = amount;
  p.amountInBaseCurrency = base;
  p.groupId = std::move(group);
  return p;
}

// The id is written both to the row and to the student inside it. Keep the two equal, or a lookup
// by one would disagree with a lookup by the other.
FinanceStudentRow studentRow(const QString& id, const QString& name, qint64 cash) {
  FinanceStudentRow row;
  row.studentId = id;
  row.cash = cash;
  row.currency = u"EGP"_s;
  row.student.id = id;
  row.student.name = name;
  return row;
}

// March 2025: 12,000 due, 9,000 collected, 10,000 net cash, 2,500 expenses.
FinanceLoaded march() {
  FinanceLoaded state;
  // A reference, so the assignments below fill the state itself. The list of months further down
  // then takes a copy of these values, and later edits of the summary in a test do not reach that
  // copy.
  FinancePeriodSummary& s = state.summary;
  s = month(2025, 3, 7500);
  s.expectedTotal = 12000;
  s.collectedTotal = 9000;
  s.netCash = 10000;
  s.outstandingTotal = 3000;
  s.overdueCount = 4;
  s.expensesTotal = 2500;
  // Together with the 3,000 outstanding this gives the 4,200 that the hero footer and the total
  // outstanding card show.
  s.previousArrears = 1200;
  state.selectedMonth = QDate(2025, 3, 1).startOfDay();
  state.last12Months = {month(2024, 10, 3000), month(2024, 11, 3600), month(2024, 12, -400),
                        month(2025, 1, 3500),  month(2025, 2, 3900),  s};
  // Runs over the copies in the list, March included: there March ends up with 9,000 net cash and
  // 1,500 expenses, while the summary keeps 10,000 and 2,500. Net profit is left alone, so
  // December stays at -400.
  for (FinancePeriodSummary& m : state.last12Months) {
    m.netCash = m.netAfterExpenses + 1500;
    m.expensesTotal = 1500;
  }
  // Five students, deliberately out of order by cash and one more than the tab lists, so that both
  // the sorting and the cut after four can be seen.
  state.studentRows = {studentRow(u"s1"_s, u"Salma"_s, 800), studentRow(u"s2"_s, u"Omar"_s, 2500),
                       studentRow(u"s3"_s, u"Mona"_s, 1200), studentRow(u"s4"_s, u"Karim"_s, 400),
                       studentRow(u"s5"_s, u"Hana"_s, 1900)};
  return state;
}

class FinancialReportTabTest : public uikit::UiKitTest {
protected:
  // The theme and the window size are set before the tab is built, so its texts and first layout
  // already use them. Routes the tab asks for land in the fixture's list instead of opening a
  // page.
  FinancialReportTab* open(const FinanceLoaded& state, const std::vector<Payment>& payments, bool english = true) {
    uikit::useTheme(english, false);
    window->resize(900, 900);
    auto* tab = place(new FinancialReportTab(state, payments, [this](const QString& l) { pushed.append(l); }));
    return tab;
  }
  // Searches the whole subtree, so a text is found however deeply the cards nest it.
  static QStringList texts(QWidget* w) {
    QStringList out;
    for (auto* t : w->findChildren<StyledText*>()) out.append(t->text());
    return out;
  }
  // Routes in the order they were requested. Google Test builds a new fixture for each test, so
  // the list starts out empty.
  QStringList pushed;
};

TEST_F(FinancialReportTabTest, MonthLabels) {
  // Months outside 1 to 12 go to the nearest end: 0 and -5 read as January, 13 as December. A
  // language that is neither Arabic nor English, here fr, gets the English label.
  const std::tuple<int, const char16_t*, const char16_t*> cases[] = {
      {1, u"ar", u"يناير"}, {1, u"en", u"Jan"},   {0, u"en", u"Jan"},     {-5, u"ar", u"يناير"},
      {12, u"en", u"Dec"},  {13, u"ar", u"ديسمبر"}, {8, u"ar", u"أغسطس"}, {5, u"fr", u"May"}};
  for (const auto& [m, lang, label] : cases) {
    EXPECT_EQ(ReportsMainDataUtils::monthLabel(m, QStringView(lang)), QString::fromUtf16(label)) << m;
  }
}

TEST_F(FinancialReportTabTest, DaysInMonth) {
  // Covers the century rule: 2000 divides by 400 and is a leap year, 1900 divides by 100 but not
  // by 400 and is not.
  const std::pair<QDate, int> cases[] = {{{2024, 2, 10}, 29}, {{2023, 2, 28}, 28}, {{2000, 2, 1}, 29},
                                         {{1900, 2, 1}, 28},  {{2025, 12, 31}, 31}, {{2025, 4, 30}, 30}};
  for (const auto& [date, days] : cases) {
    EXPECT_EQ(ReportsMainDataUtils::daysInMonth(date.startOfDay()), days) << date.toString(Qt::ISODate).toStdString();
  }
  // An invalid date must still give a positive count, because the average daily profit divides by
  // the number of days.
  EXPECT_GT(ReportsMainDataUtils::daysInMonth(QDateTime()), 0);
}

TEST_F(FinancialReportTabTest, TheSixMostRecentMonthsOldestFirst) {
  std::vector<FinancePeriodSummary> twelve;
  // Counts down from February 2025 to March 2024: i = 11 gives 13 / 12 = 1 year on and 13 % 12 + 1
  // = 2, while i = 9 gives December 2024.
  for (int i = 11; i >= 0; --i) twelve.push_back(month(2024 + (2 + i) / 12, (2 + i) % 12 + 1));  // out of order
  const auto charted = ReportsMainDataUtils::lastMonthsAscending(twelve);
  ASSERT_EQ(charted.size(), 6u);
  // Year times 100 plus month reads as a date, 202409 for September 2024. The loop below uses year
  // times 12 instead; being strict, its comparison also rules out a month charted twice.
  EXPECT_EQ(charted.front().year * 100 + charted.front().month, 202409);
  EXPECT_EQ(charted.back().year * 100 + charted.back().month, 202502);
  for (size_t i = 1; i < charted.size(); ++i) {
    EXPECT_LT(charted[i - 1].year * 12 + charted[i - 1].month, charted[i].year * 12 + charted[i].month);
  }
  // Fewer than six months come back as they are, only sorted. December 2024 goes before January
  // 2025, which a sort on the month number alone would reverse.
  EXPECT_EQ(ReportsMainDataUtils::lastMonthsAscending({month(2025, 1), month(2024, 12)}).front().month, 12);
}

TEST_F(FinancialReportTabTest, TheRevenueSplitSumsTheBaseCurrency) {
  // 100 USD at 50 is 5,000 EGP: summed as 5,000 beside the pounds.
  const auto [group, individual] = ReportsMainDataUtils::splitRevenueByEnrollment(
      {payment(100, 5000, u"g1"_s), payment(700, 700, u"g2"_s), payment(300, 300, std::nullopt),
       payment(20, 1000, u""_s)});
  // 5,000 + 700 for the groups. Adding up the paid amounts instead would give 800.
  EXPECT_DOUBLE_EQ(group, 5700);
  // 300 + 1,000: an empty group id counts as no group, just like a missing one.
  EXPECT_DOUBLE_EQ(individual, 1300);
}

TEST_F(FinancialReportTabTest, HighestAndLowestTakeTheEarliestOfEqualMonths) {
  FinanceLoaded state = march();
  // Both ends are tied. February and March share 900, and January 2025 and December 2024 share
  // 500. December stands last in the list yet has to win, so the date decides and not the
  // position.
  state.last12Months = {month(2025, 1, 500), month(2025, 2, 900), month(2025, 3, 900), month(2024, 12, 500)};
  const auto f = FinancialReportTab::figures(state, {});
  // Both are optional; stopping here keeps the lines below from reading an empty one.
  ASSERT_TRUE(f.highest && f.lowest);
  EXPECT_EQ(f.highest->month, 2);
  EXPECT_EQ(f.lowest->month, 12);
  // A month on its own is both the highest and the lowest.
  state.last12Months = {state.summary};
  const auto single = FinancialReportTab::figures(state, {});
  EXPECT_EQ(single.highest->month, 3);
  EXPECT_EQ(single.lowest->month, 3);
  state.last12Months.clear();
  EXPECT_FALSE(FinancialReportTab::figures(state, {}).highest);
}

TEST_F(FinancialReportTabTest, GuardedRatiosAndTheHeroRateClamp) {
  struct Case {
    qint64 expected, collected, netCash, expenses, profit;
    double rate, margin, ratio;
  };
  // The rate is collected over due, held between 0 and 1. Margin and expenses ratio are
  // percentages of net cash and are not held: in the last row -1,000 / 2,000 gives -50 and 3,000 /
  // 2,000 gives 150. Where the divisor is 0 the result is 0.
  const Case cases[] = {
      {12000, 9000, 10000, 2500, 7500, 0.75, 75, 25},
      {1000, 1500, 1000, 0, 1000, 1.0, 100, 0},   // more collected than due: a full bar
      {0, 500, 0, 300, -300, 0.0, 0, 0},          // nothing due, no net revenue
      {1000, -50, 2000, 3000, -1000, 0.0, -50, 150},
  };
  for (const Case& c : cases) {
    FinanceLoaded state = march();
    state.summary.expectedTotal = c.expected;
    state.summary.collectedTotal = c.collected;
    state.summary.netCash = c.netCash;
    state.summary.expensesTotal = c.expenses;
    state.summary.netAfterExpenses = c.profit;
    const auto f = FinancialReportTab::figures(state, {});
    EXPECT_DOUBLE_EQ(f.collectionRate, c.rate) << c.expected << "/" << c.collected;
    EXPECT_DOUBLE_EQ(f.profitMargin, c.margin) << c.netCash;
    EXPECT_DOUBLE_EQ(f.expensesRatio, c.ratio) << c.netCash;
    // The selected month is still March, hence 31 days. The cast keeps the fraction that dividing
    // whole numbers would drop.
    EXPECT_DOUBLE_EQ(f.averageDailyProfit, double(c.profit) / 31);
  }
}

TEST_F(FinancialReportTabTest, ALeapFebruaryDividesByTwentyNine) {
  FinanceLoaded state = march();
  // Only the selected month moves; the summary still says March 2025. The 29 days therefore come
  // from the selected month.
  state.selectedMonth = QDate(2024, 2, 1).startOfDay();
  state.summary.netAfterExpenses = 2900;
  const auto f = FinancialReportTab::figures(state, {});
  EXPECT_EQ(f.days, 29);
  EXPECT_DOUBLE_EQ(f.averageDailyProfit, 100);
}

TEST_F(FinancialReportTabTest, TopStudentsByRevenueHighestFirstEachOnce) {
  FinanceLoaded state = march();
  // Salma's second currency line carries the same cash: she is listed once.
  state.studentRows.push_back(studentRow(u"s1"_s, u"Salma"_s, 800));
  const auto f = FinancialReportTab::figures(state, {});
  QStringList names;
  for (const auto& row : f.topStudents) names.append(row.student.name);
  // Karim, with 400, is fifth and falls off the list. Had Salma's two lines been added up, her
  // 1,600 would have placed her above Mona's 1,200.
  EXPECT_EQ(names, (QStringList{u"Omar"_s, u"Hana"_s, u"Mona"_s, u"Salma"_s}));

  auto* tab = open(state, {});
  ASSERT_EQ(tab->studentRows().size(), 4u);
  EXPECT_EQ(tab->studentRows()[0]->valueText()->text(), u"2,500 EGP"_s);
  // The second row is Hana, whose id s5 has to end up in the route. A click on the wrong row, or a
  // route built from the position, would show here.
  QTest::mouseClick(tab->studentRows()[1], Qt::LeftButton, {}, tab->studentRows()[1]->rect().center());
  EXPECT_EQ(pushed, QStringList{u"/reports/students/s5"_s});
}

TEST_F(FinancialReportTabTest, TheHeroInEnglish) {
  FinanceLoaded state = march();
  // 15,000 of 12,000 would be 125%, so the rate below shows the clamp at 100%. The amount left
  // does not follow from this figure: it remains 3,000 outstanding plus 1,200 arrears.
  state.summary.collectedTotal = 15000;  // above what is due
  auto* tab = open(state, {});
  QWidget* hero = tab->collectionHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->objectName(), u"financial-collection-hero"_s);
  EXPECT_EQ(hero->findChild<StyledText*>(u"financial-collection-rate"_s)->text(), u"100%"_s);
  EXPECT_EQ(hero->findChild<StyledText*>(u"financial-collection-footer"_s)->text(),
            u"of 12,000 EGP due · 4,200 EGP left"_s);
  EXPECT_TRUE(texts(hero).contains(u"15,000 EGP"_s));
  // What the large amount counts: the month's dues paid, not all cash in
  // (which the net profit card counts, credit included).
  EXPECT_TRUE(texts(hero).contains(u"Collected toward this month's dues"_s)) << texts(hero).join(u"|").toStdString();
  testing::renderToPng(*tab, testing::screenshotPath(u"financial_report_tab_labels_en.png"_s));
}

TEST_F(FinancialReportTabTest, TheRateKeepsWesternDigitsInArabic) {
  auto* tab = open(march(), {}, false);
  // 9,000 of 12,000. The rate keeps its Western digits while the amounts in the footer right below
  // it use Arabic ones, so the two need separate formatting.
  EXPECT_EQ(tab->collectionHero()->findChild<StyledText*>(u"financial-collection-rate"_s)->text(), u"75%"_s);
  EXPECT_EQ(tab->collectionHero()->findChild<StyledText*>(u"financial-collection-footer"_s)->text(),
            u"من أصل ١٢,٠٠٠ ج.م مطلوب · فاضل ٤,٢٠٠ ج.م"_s);
  EXPECT_TRUE(texts(tab->collectionHero()).contains(u"محصّل من مستحقات الشهر"_s));
  QStringList labels;
  for (auto* card : tab->findChildren<ReportMetricCard*>()) labels.append(card->labelText()->text());
  EXPECT_TRUE(labels.contains(u"عدد المستحقات المتأخرة"_s)) << labels.join(u"|").toStdString();
  EXPECT_TRUE(labels.contains(u"صافي الربح (المقبوض − المصروفات)"_s));
  testing::renderToPng(*tab, testing::screenshotPath(u"financial_report_tab_labels_ar.png"_s));
}

TEST_F(FinancialReportTabTest, SummaryCards) {
  auto* tab = open(march(), {});
  QStringList shown;
  for (auto* card : tab->findChildren<ReportMetricCard*>()) {
    shown.append(card->labelText()->text() + u"="_s + card->valueText()->text());
  }
  // Compares the order as well as the texts, so adding or moving a card means changing this list.
  // The third card is the sum of the first two.
  EXPECT_EQ(shown, (QStringList{u"March 2025 due=3,000"_s, u"Previous arrears=1,200"_s, u"Total outstanding=4,200"_s,
                                u"Overdue dues (count)=4"_s, u"Total Expenses=2,500"_s, u"Net profit (cash in − expenses)=7,500"_s}));
}

// Six cards in rows of equal length: no row is left with empty cells,
// whatever the width of the page.
TEST_F(FinancialReportTabTest, TheSummaryCardsFillEveryRow) {
  struct Case {
    int width;
    int perRow;
  };
  // Six cards make two rows of three or three rows of two. Of these widths, only the narrowest
  // drops to two per row.
  const Case cases[] = {{1000, 3}, {1280, 3}, {1640, 3}, {700, 3}, {500, 2}};
  uikit::useTheme(true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    window->resize(c.width, 900);
    // Built here and not through open(), which would set the window back to 900 wide and undo the
    // width of the case.
    auto* tab = new FinancialReportTab(march(), {}, {});
    place(tab);
    QMap<int, QList<QRect>> rows;
    QWidget* grid = nullptr;
    for (auto* card : tab->findChildren<ReportMetricCard*>()) {
      grid = card->parentWidget();
      // Cards with the same top edge belong to one row, so the map ends up with one entry per row.
      rows[card->geometry().top()].append(card->geometry());
    }
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(rows.size(), 6 / c.perRow);
    for (const QList<QRect>& row : rows) {
      EXPECT_EQ(row.size(), c.perRow);
      // The row spans the grid: its last card ends at the grid's far edge.
      int right = 0;
      for (const QRect& r : row) right = std::max(right, r.right());
      // QRect::right() is one less than left plus width, so a flush card in a 900 wide grid ends
      // at 899. The further perRow pixels leave room for widths rounded down when the row is
      // divided.
      EXPECT_GE(right, grid->width() - c.perRow - 1);
    }
    delete tab;
  }
}

TEST_F(FinancialReportTabTest, TheDonutSplitsTheBaseCurrencyAndEmptiesWithoutPayments) {
  // In the base currency 1,000 of 6,000 is 17% and 5,000 is 83%. The paid amounts, 100 and 1,000,
  // would give shares of 9% and 91%.
  auto* tab = open(march(), {payment(100, 5000, u"g1"_s), payment(1000, 1000, std::nullopt)});
  const ReportDonutModel& donut = tab->revenueDonut()->model();
  EXPECT_FALSE(donut.empty);
  ASSERT_EQ(donut.legend.size(), 2u);
  EXPECT_EQ(donut.legend[0].label, u"Individual students"_s);
  EXPECT_EQ(donut.legend[0].share, u"17%"_s);
  EXPECT_EQ(donut.legend[1].share, u"83%"_s);
  // The centre shows the net cash of the summary, not the 6,000 that these payments add up to.
  EXPECT_EQ(donut.centreAmount, u"10,000"_s);

  // New inputs go to the same tab, which has to drop what it showed before. With no individual
  // payments just section 1 is left, the place the groups have in the legend.
  tab->setInputs(march(), {payment(100, 5000, u"g1"_s)});
  EXPECT_EQ(tab->revenueDonut()->model().sections, QList<int>{1});
  tab->setInputs(march(), {});
  const auto states = tab->revenueDonut()->findChildren<ReportEmptyState*>();
  ASSERT_EQ(states.size(), 1);
  EXPECT_EQ(states.front()->messageText()->text(), u"No transactions in this period"_s);
}

TEST_F(FinancialReportTabTest, ChartsFollowTheChartedMonths) {
  FinanceLoaded state = march();
  auto* tab = open(state, {});
  EXPECT_EQ(tab->revenueChart()->model().bottomTitles,
            (QStringList{u"Oct"_s, u"Nov"_s, u"Dec"_s, u"Jan"_s, u"Feb"_s, u"Mar"_s}));
  // Checked with ASSERT because the lines below index into the bars. The last bar is the selected
  // month, and December's loss keeps its sign.
  ASSERT_EQ(tab->profitChart()->model().bars.size(), 6);
  EXPECT_TRUE(tab->profitChart()->model().bars.back().highlighted);
  EXPECT_DOUBLE_EQ(tab->profitChart()->model().bars[2].value, -400);
  // The first emission holds the selected month alone.
  state.last12Months = {state.summary};
  tab->setInputs(state, {});
  EXPECT_EQ(tab->profitChart()->model().bars.size(), 1);
  EXPECT_TRUE(tab->profitChart()->model().bars[0].highlighted);
}

TEST_F(FinancialReportTabTest, NoStudentsAndTheShortcuts) {
  FinanceLoaded state = march();
  state.studentRows.clear();
  auto* tab = open(state, {});
  EXPECT_TRUE(tab->studentRows().empty());
  EXPECT_TRUE(texts(tab).contains(u"Data not available"_s));
  for (const QString& route : {u"/reports/students"_s, u"/reports/groups"_s, u"/reports/expenses"_s}) {
    // Each tile carries its route in its object name, so it can be found without relying on its
    // text or position.
    auto* tile = tab->findChild<QWidget*>(u"financial-shortcut:"_s + route);
    ASSERT_NE(tile, nullptr) << route.toStdString();
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  }
  // Not each header has an action, hence the null check. The list below expects exactly one more
  // route after the three tiles, so one header action leads to the students.
  for (auto* header : tab->findChildren<ReportSectionHeader*>()) {
    if (header->actionArea() != nullptr) {
      QTest::mouseClick(header->actionArea(), Qt::LeftButton, {}, header->actionArea()->rect().center());
    }
  }
  EXPECT_EQ(pushed, (QStringList{u"/reports/students"_s, u"/reports/groups"_s, u"/reports/expenses"_s,
                                 u"/reports/students"_s}));
}

// The first emission holds the selected month alone: the charts show one
// month, in the content area of a 1280 x 720 window.
TEST_F(FinancialReportTabTest, RendersOneMonthAtTheDesktopSize) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    FinanceLoaded state = march();
    state.last12Months = {state.summary};
    // Lives on the stack and outside the fixture's window, so its size and layout direction have
    // to be set by hand below.
    FinancialReportTab tab(state, {payment(100, 5000, u"g1"_s), payment(2500, 2500, std::nullopt)}, {});
    // Lets show() run the full layout without putting a window on the screen.
    tab.setAttribute(Qt::WA_DontShowOnScreen);
    tab.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    tab.resize(1028, 720);
    tab.show();
    testing::processEvents();
    const QString lang = english ? u"en"_s : u"ar"_s;
    EXPECT_TRUE(testing::renderToPng(tab, testing::screenshotPath(u"financial_report_tab_one_month_%1.png"_s.arg(lang))));
    // Further down: the charts of the one month.
    auto* scroll = tab.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Keeps 120 pixels of vertical margin around the chart. The events are then processed so that
    // the scrolled position is in place before the picture is taken.
    scroll->ensureWidgetVisible(tab.revenueChart(), 0, 120);
    testing::processEvents();
    EXPECT_TRUE(
        testing::renderToPng(tab, testing::screenshotPath(u"financial_report_tab_one_month_charts_%1.png"_s.arg(lang))));
    scroll->ensureWidgetVisible(tab.profitChart(), 0, 120);
    testing::processEvents();
    EXPECT_TRUE(
        testing::renderToPng(tab, testing::screenshotPath(u"financial_report_tab_one_month_profit_%1.png"_s.arg(lang))));
  }
}

TEST_F(FinancialReportTabTest, Renders) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // The theme comes before the tab so that the tab is built in it. Language and brightness
      // both go into the file name, which keeps the four pictures apart.
      uikit::useTheme(english, dark);
      FinancialReportTab tab(march(), {payment(100, 5000, u"g1"_s), payment(2500, 2500, std::nullopt)}, {});
      tab.setAttribute(Qt::WA_DontShowOnScreen);
      tab.resize(720, 2600);
      tab.show();
      testing::processEvents();
      const QString name =
          u"financial_report_tab_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      // The whole column, not only the first screen of it.
      QWidget* content = tab.findChild<QWidget*>(u"reportsTabContent"_s);
      ASSERT_NE(content, nullptr);
      EXPECT_TRUE(testing::renderToPng(*content, testing::screenshotPath(name)));
    }
  }
}

}  // namespace
}  // namespace quorvi
