// The report charts: the model each one draws, its empty rules, and how it
// looks in both languages and themes.
#include "features/reports/presentation/widgets/common/report_bar_chart_card.h"
#include "features/reports/presentation/widgets/common/report_collection_progress_card.h"
#include "features/reports/presentation/widgets/common/report_donut_card.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_line_chart_card.h"

#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/styled_text.h"

#include "../../../../core/widgets/motion/ui_kit_test_support.h"

#include <QBarSeries>
#include <QBarSet>
#include <QColor>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QScatterSeries>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Builds each chart twice over: as a plain model through its static of() function, where numbers
// and labels are compared exactly, and as a card put up with place(), where the Qt series or the
// grabbed pixels are read back. A card with nothing to draw has to hold exactly one
// ReportEmptyState with the given text, which is what showsEmptyState looks for. The language and
// theme are set before a card is built, and tests that set neither expect Arabic digits on the
// cards. The last test stacks the charts on one page and writes a PNG for each language and
// brightness.
bool showsEmptyState(QWidget* w, const QString& text) {
  const auto states = w->findChildren<ReportEmptyState*>();
  return states.size() == 1 && states.front()->messageText()->text() == text;
}

class ReportBarChartCardTest : public uikit::UiKitTest {};

TEST_F(ReportBarChartCardTest, NoValuesOrOnlyZerosShowTheEmptyState) {
  // The label Jan is passed in all three cases, so a label alone does not make the chart count as
  // having data.
  const QList<QList<double>> cases = {{}, {0}, {0, 0, 0}};
  for (const QList<double>& values : cases) {
    const auto model = ReportBarChartModel::of({u"Jan"_s}, values, 0);
    EXPECT_TRUE(model.empty) << values.size();
    auto* card = place(new ReportBarChartCard({u"Jan"_s}, values, 0, u"Data not available"_s));
    EXPECT_TRUE(showsEmptyState(card, u"Data not available"_s));
    // An empty card has no chart view at all, so callers must check chartView() for null before
    // they reach into it.
    EXPECT_EQ(card->chartView(), nullptr);
    // 160 is also the height of the chart view when there is data, so a card does not shrink below
    // a chart when its data runs out.
    EXPECT_GE(card->height(), 160);
    delete card;
  }
}

// The top is the maximum times 1.2: with a maximum of 5 that gives 6. The highlight index counts
// from zero, so 1 picks Feb.
TEST_F(ReportBarChartCardTest, TheAxisTopIsTheLargestValueAndAFifth) {
  const auto model = ReportBarChartModel::of({u"Jan"_s, u"Feb"_s}, {0, 5}, 1);
  EXPECT_FALSE(model.empty);
  EXPECT_DOUBLE_EQ(model.axisTop, 6);
  ASSERT_EQ(model.bars.size(), 2);
  EXPECT_FALSE(model.bars[0].highlighted);
  EXPECT_TRUE(model.bars[1].highlighted);
  // Only negative values: the top falls back to 1.
  EXPECT_DOUBLE_EQ(ReportBarChartModel::of({}, {-10, -5}, 0).axisTop, 1);
}

// Bars follow the values and take labels by position: three values and one label give three bars,
// the last two unlabelled. An index past the end, here 7, is accepted and simply matches no bar.
TEST_F(ReportBarChartCardTest, ExtraBarsHaveNoLabelAndAnOutsideIndexHighlightsNone) {
  const auto model = ReportBarChartModel::of({u"Jan"_s}, {1, 2, 3}, 7);
  ASSERT_EQ(model.bars.size(), 3);
  EXPECT_EQ(model.bars[0].label, u"Jan"_s);
  EXPECT_TRUE(model.bars[1].label.isEmpty());
  EXPECT_TRUE(model.bars[2].label.isEmpty());
  EXPECT_TRUE(std::none_of(model.bars.begin(), model.bars.end(), [](const auto& b) { return b.highlighted; }));
}

TEST_F(ReportBarChartCardTest, TheChartHighlightsItsBarInThePrimaryColour) {
  auto* card = place(new ReportBarChartCard({u"Jan"_s, u"Feb"_s}, {0, 5}, 1, u"-"_s));
  ASSERT_NE(card->chartView(), nullptr);
  EXPECT_EQ(card->chartView()->height(), 160);
  // The card's series is the first one in the chart; the cast gives null if it is of another type,
  // and the assertion then stops the test before the pointer is used.
  auto* series = qobject_cast<QBarSeries*>(card->chartView()->chart()->series().constFirst());
  ASSERT_NE(series, nullptr);
  // The zero for Jan still takes a place in the bar set, which keeps the bars lined up with the
  // months.
  EXPECT_EQ(series->barSets().constFirst()->count(), 2);
  const QColor primary = AppTheme::current().scheme.primary;
  EXPECT_EQ(ReportBarChartCard::barColor(card->model().bars[1]), primary);
  const QColor faint = ReportBarChartCard::barColor(card->model().bars[0]);
  // rgb() leaves the alpha out, so this compares the hue alone; the next check covers the opacity.
  EXPECT_EQ(faint.rgb(), primary.rgb());
  // The tolerance leaves room for alpha held in 8 bits: a quarter becomes 64/255, about 0.251.
  EXPECT_NEAR(faint.alphaF(), 0.25, 0.01);
}

class ReportLineChartCardTest : public uikit::UiKitTest {};

// The limit of 1000 is tested before rounding, so 999.6 prints as 1000 and not as 1K. Halves round
// away from zero: 1500 gives 2K, 0.5 gives 1 and -2.5 gives -3. There is no unit above K, so
// 1234567 becomes 1235K.
TEST_F(ReportLineChartCardTest, CompactNumbers) {
  const std::pair<double, const char*> cases[] = {{999, "999"},   {999.6, "1000"}, {1000, "1K"}, {1499, "1K"},
                                                  {1500, "2K"},   {250000, "250K"}, {0, "0"},     {0.5, "1"},
                                                  {-2.5, "-3"}, {1234567, "1235K"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(ReportLineChartCard::compactNumber(value), QString::fromLatin1(text)) << value;
  }
}

// A line chart is empty when all points are zero, when there are no month labels, or when there
// are no series. One label with two points is still drawn, so the two counts need not agree.
TEST_F(ReportLineChartCardTest, EmptyRules) {
  const QList<ReportLineSeries> zeros = {{u"a"_s, Qt::red, {0, 0}, false}, {u"b"_s, Qt::blue, {0}, true}};
  const QList<ReportLineSeries> some = {{u"a"_s, Qt::red, {0, 3}, false}};
  EXPECT_TRUE(ReportLineChartModel::of({u"Jan"_s, u"Feb"_s}, zeros).empty);
  EXPECT_TRUE(ReportLineChartModel::of({}, some).empty);
  EXPECT_TRUE(ReportLineChartModel::of({u"Jan"_s}, {}).empty);
  EXPECT_FALSE(ReportLineChartModel::of({u"Jan"_s}, some).empty);
  auto* card = place(new ReportLineChartCard({}, some, u"Data not available"_s, 180));
  EXPECT_TRUE(showsEmptyState(card, u"Data not available"_s));
  // The height passed to the constructor holds for the empty state too.
  EXPECT_GE(card->height(), 180);
}

TEST_F(ReportLineChartCardTest, AxisTopGridAndTitles) {
  const QList<ReportLineSeries> series = {{u"Revenue"_s, Qt::red, {1000, 4000, 2500}, false},
                                          {u"Expenses"_s, Qt::blue, {-50, 500}, true}};
  const auto model = ReportLineChartModel::of({u"Jan"_s, u"Feb"_s}, series);
  // The largest value over both series is 4000, and a fifth more makes 4800. Four equal steps of
  // 1200 then give the grid.
  EXPECT_DOUBLE_EQ(model.axisTop, 4800);
  EXPECT_DOUBLE_EQ(model.gridInterval, 1200);
  // The titles are the grid values 0, 1200, 2400, 3600 and 4800 after compactNumber, which is why
  // the rounded steps look uneven: 2K is followed by 4K.
  EXPECT_EQ(model.leftTitles, (QStringList{u"0"_s, u"1K"_s, u"2K"_s, u"4K"_s, u"5K"_s}));
  // Three points, two labels: the third x has no title.
  EXPECT_EQ(model.bottomTitles, (QStringList{u"Jan"_s, u"Feb"_s, QString()}));
  ASSERT_EQ(model.lines.size(), 2);
  // x is the position in the list and y the untouched value; -50 stays negative here although the
  // axis titles start at 0.
  EXPECT_EQ(model.lines[1].points, (QList<QPointF>{{0, -50}, {1, 500}}));
  EXPECT_TRUE(model.lines[1].dashed);
}

// Negative values count as data, so the chart is not empty. The maximum falls back to 1 before the
// fifth is added, giving 1.2, whereas the bar chart's fallback top is 1 itself.
TEST_F(ReportLineChartCardTest, OnlyNegativeValuesDrawFromZeroToOneAndAFifth) {
  const auto model = ReportLineChartModel::of({u"Jan"_s, u"Feb"_s}, {{u"a"_s, Qt::red, {-3, -1}, false}});
  EXPECT_FALSE(model.empty);
  EXPECT_DOUBLE_EQ(model.axisTop, 1.2);
}

TEST_F(ReportLineChartCardTest, TheCurvePassesThroughEveryPoint) {
  const QList<QPointF> points = {{0, 0}, {1, 10}, {2, 4}};
  const QList<QPointF> drawn = ReportLineChartCard::curve(points, 0.25, 8);
  // Two gaps of 8 steps each plus the starting point make 17 points. Index 8 therefore ends the
  // first gap and must land on the second input point.
  ASSERT_EQ(drawn.size(), 17);
  EXPECT_EQ(drawn.first(), points[0]);
  EXPECT_NEAR(drawn[8].x(), 1, 1e-9);
  EXPECT_NEAR(drawn[8].y(), 10, 1e-9);
  EXPECT_NEAR(drawn.last().y(), 4, 1e-9);
}

// Pixels drawn in `colour` itself (the area fill under a line is a faint
// tint of it and does not count).
int reportChartPixelsOf(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The three channel differences are added up, so a pixel off by 10, 15 and 20 (45 in all)
      // still counts, which lets in slightly blended edge pixels.
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) < 60) {
        ++count;
      }
    }
  }
  return count;
}

// One month of data is one point per series: a line through it has no
// length, so each point must still be drawn as a dot of its colour.
TEST_F(ReportLineChartCardTest, ASinglePointIsDrawnAsAVisibleDot) {
  // The two colours are 170 + 10 + 170 = 350 apart by the measure above, so no pixel can be within
  // 60 of both and be counted for both points.
  const QColor revenue(200, 30, 30);
  const QColor expenses(30, 40, 200);
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "en" : "ar");
    // The theme comes before the card, so that the card is built under this language; the window's
    // direction is set separately.
    uikit::useTheme(english, false);
    window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    auto* card = place(new ReportLineChartCard(
        {u"Mar"_s}, {{u"Revenue"_s, revenue, {10000}, false}, {u"Expenses"_s, expenses, {2500}, true}}, u"-"_s, 180));
    ASSERT_NE(card->chartView(), nullptr);
    const QImage image = card->grab().toImage();
    // 20 pixels is about the area of a dot 5 pixels across.
    EXPECT_GE(reportChartPixelsOf(image, revenue), 20) << "the revenue point is not drawn";
    EXPECT_GE(reportChartPixelsOf(image, expenses), 20) << "the expenses point is not drawn";
    if (english) testing::renderToPng(*card, testing::screenshotPath(u"report_line_chart_one_point.png"_s));
    delete card;
  }
  // Two points and more keep their lines without dots.
  auto* card = place(new ReportLineChartCard({u"Feb"_s, u"Mar"_s}, {{u"Revenue"_s, revenue, {4000, 10000}, false}},
                                             u"-"_s, 180));
  // Dots would show up as a QScatterSeries, so the cast must fail for each series of a chart with
  // two points.
  for (QAbstractSeries* series : card->chartView()->chart()->series()) {
    EXPECT_EQ(qobject_cast<QScatterSeries*>(series), nullptr);
  }
}

// The axis top is 2000 times 1.2, or 2400, which compacts to 2K. The digit stays Western here,
// while the donut and progress cards switch to Arabic digits.
TEST_F(ReportLineChartCardTest, AxisNumbersStayWesternInArabic) {
  uikit::useTheme(false, false);
  const auto model = ReportLineChartModel::of({u"يناير"_s}, {{u"a"_s, Qt::red, {2000}, false}});
  EXPECT_EQ(model.leftTitles.last(), u"2K"_s);
}

class ReportDonutCardTest : public uikit::UiKitTest {};

// A share is taken from the slices' own sum, not from the total: 1 of 3 is 33% even when the total
// passed is 1500. The language argument changes the digits but keeps the comma and the percent
// sign.
TEST_F(ReportDonutCardTest, SharesAreRoundedOneByOne) {
  const auto model = ReportDonutModel::of({{u"a"_s, 1, Qt::red}, {u"b"_s, 2, Qt::blue}}, 3, u"en"_s);
  ASSERT_EQ(model.legend.size(), 2);
  EXPECT_EQ(model.legend[0].share, u"33%"_s);
  EXPECT_EQ(model.legend[1].share, u"67%"_s);
  const auto arabic = ReportDonutModel::of({{u"a"_s, 1, Qt::red}, {u"b"_s, 2, Qt::blue}}, 1500, u"ar"_s);
  EXPECT_EQ(arabic.legend[0].share, u"٣٣%"_s);
  EXPECT_EQ(arabic.centreAmount, u"١,٥٠٠"_s);
}

// Emptiness also goes by the slices' sum, so a total of 900 does not bring up a ring with nothing
// in it.
TEST_F(ReportDonutCardTest, SlicesThatAddUpToZeroShowTheEmptyStateWhateverTheTotal) {
  const auto model = ReportDonutModel::of({{u"a"_s, 0, Qt::red}, {u"b"_s, 0, Qt::blue}}, 900, u"en"_s);
  EXPECT_TRUE(model.empty);
  auto* card = place(new ReportDonutCard({{u"a"_s, 0, Qt::red}}, 900, u"EGP"_s, u"No transactions"_s));
  EXPECT_TRUE(showsEmptyState(card, u"No transactions"_s));
  EXPECT_EQ(card->chartView(), nullptr);
}

TEST_F(ReportDonutCardTest, AZeroSliceHasALegendLineButNoSection) {
  auto* card = place(new ReportDonutCard({{u"Individual"_s, 0, Qt::red}, {u"Group"_s, 400, Qt::blue}}, 1234,
                                         u"EGP"_s, u"-"_s));
  // Sections are indexes into the slices: the zero slice at 0 is left out and the one at 1 stays.
  // Code that goes from a pie section back to its legend line must use these indexes, since the
  // positions differ.
  EXPECT_EQ(card->model().sections, QList<int>{1});
  ASSERT_EQ(card->model().legend.size(), 2);
  EXPECT_EQ(card->model().legend[0].share, u"٠%"_s);
  // 400 is all of the slices' sum, hence 100%, although the total passed is 1234.
  EXPECT_EQ(card->model().legend[1].share, u"١٠٠%"_s);
  auto* series = qobject_cast<QPieSeries*>(card->chartView()->chart()->series().constFirst());
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->count(), 1);
  // The middle shows the given total, not the slices' sum.
  EXPECT_EQ(card->centreAmountText()->text(), u"١,٢٣٤"_s);
  EXPECT_EQ(card->currencyText()->text(), u"EGP"_s);
}

class ReportCollectionProgressCardTest : public uikit::UiKitTest {
protected:
  static ReportCollectionProgressCard::Config config(double rate) {
    // The amounts go in as required, collected, remaining, with their labels in the same order.
    // The rate is passed on its own and is not worked out from them.
    return {u"Collection Rate"_s, rate, 2000, 1500, 500, u"EGP"_s, u"Required"_s, u"Collected"_s, u"Remaining"_s};
  }
};

TEST_F(ReportCollectionProgressCardTest, TheBarIsClampedAndTheRateIsNot) {
  // The fill is the rate over 100, held between 0 and 1, while the text keeps the real figure: 130
  // fills the bar completely and still reads 130%.
  const std::tuple<double, double, const char*> cases[] = {
      {75, 0.75, "75%"}, {130, 1.0, "130%"}, {-20, 0.0, "-20%"}, {0, 0.0, "0%"}};
  for (const auto& [rate, fill, text] : cases) {
    const auto model = ReportCollectionProgressModel::of(rate, 1, 1, 1, u"EGP"_s, u"en"_s);
    EXPECT_DOUBLE_EQ(model.fill, fill) << rate;
    EXPECT_EQ(model.rateText, QString::fromLatin1(text)) << rate;
  }
}

TEST_F(ReportCollectionProgressCardTest, AmountsInReadingOrderWithArabicDigits) {
  auto* card = place(new ReportCollectionProgressCard(config(75)));
  EXPECT_EQ(card->rateText()->text(), u"٧٥%"_s);
  // The card's positions run against the config's order: 0 is the remaining 500, 1 the collected
  // 1500 and 2 the required 2000.
  EXPECT_EQ(card->amountText(0)->text(), u"٥٠٠ EGP"_s);
  EXPECT_EQ(card->amountText(1)->text(), u"١,٥٠٠ EGP"_s);
  EXPECT_EQ(card->amountText(2)->text(), u"٢,٠٠٠ EGP"_s);
}

// Every chart on a card, as the pages show them, in both languages and themes.
TEST_F(ReportCollectionProgressCardTest, RendersEveryChart) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // This has to come first in the loop, since the colours read below and the cards built from
      // them depend on the current theme.
      uikit::useTheme(english, dark);
      QWidget page;
      // Lets show() lay the page out without a window appearing on the screen.
      page.setAttribute(Qt::WA_DontShowOnScreen);
      page.setAutoFillBackground(true);
      auto* column = new QVBoxLayout(&page);
      const QColor primary = AppTheme::current().scheme.primary;
      const QColor tertiary = AppTheme::current().scheme.tertiary;
      const QStringList months = english ? QStringList{u"Oct"_s, u"Nov"_s, u"Dec"_s, u"Jan"_s, u"Feb"_s, u"Mar"_s}
                                         : QStringList{u"أكتوبر"_s, u"نوفمبر"_s, u"ديسمبر"_s, u"يناير"_s,
                                                       u"فبراير"_s, u"مارس"_s};
      column->addWidget(new AppCard(new ReportLineChartCard(
          months,
          {{u"Revenue"_s, primary, {4200, 5100, 3900, 6100, 5800, 7200}, false},
           {u"Expenses"_s, tertiary, {1200, 1500, 1100, 2600, 1900, 2100}, true}},
          u"-"_s, 180)));
      column->addWidget(new AppCard(new ReportDonutCard(
          {{english ? u"Individual students"_s : u"طلاب فرديون"_s, 1, primary},
           {english ? u"Group students"_s : u"طلاب المجموعات"_s, 2, AppTheme::current().scheme.secondary}},
          7200, u"EGP"_s, u"-"_s)));
      // One month is negative among positive ones, and index 5 highlights the last of the six.
      column->addWidget(new AppCard(new ReportBarChartCard(months, {3000, 3600, -400, 3500, 3900, 5100}, 5, u"-"_s)));
      auto c = config(130);
      // The Arabic page shows a partly filled bar, 1248 of 2000 being 62.4%, while the English one
      // shows a rate above 100.
      if (!english) c = {u"نسبة التحصيل"_s, 62.4, 2000, 1248, 752, u"EGP"_s, u"المطلوب"_s, u"المحصل"_s, u"المتبقي"_s};
      column->addWidget(new ReportCollectionProgressCard(c));
      column->addWidget(new AppCard(new ReportBarChartCard(months, {0, 0}, 0,
                                                           english ? u"Data not available"_s : u"بيانات غير متوفرة"_s)));
      page.resize(520, 1100);
      // The page is shown and its events are processed before rendering, so that the layout has
      // settled at the final size.
      page.show();
      testing::processEvents();
      const QString name = u"report_charts_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      EXPECT_TRUE(testing::renderToPng(page, testing::screenshotPath(name), QSize(520, 1100)));
    }
  }
}

}  // namespace
}  // namespace quorvi
