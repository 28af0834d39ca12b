// The day and month navigators and the period selector on a fixed clock.
#include "features/reports/presentation/widgets/common/period_selector_widget.h"
#include "features/reports/presentation/widgets/common/report_day_navigator.h"
#include "features/reports/presentation/widgets/common/report_month_navigator.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include "core/widgets/cards/styled_text.h"

#include "../../../../core/widgets/motion/ui_kit_test_support.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Builds a local time that defaults to midnight, the form in which the navigators report a day.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

// Shared base of the navigator and period tests. The clock is handed to widgets as a function, so
// "today" stays 10 March 2026 until a test sets it otherwise.
class ReportNavigatorsTest : public uikit::UiKitTest {
protected:
  // Tuesday 10 March 2026, in the afternoon.
  testing::FixedClock clock{at(2026, 3, 10, 14, 30)};
  std::vector<QDateTime> reported;
  // The callback appends to the fixture's own list, so order and number of reports can both be
  // checked. It captures the fixture and must not be called after the test has ended.
  std::function<void(const QDateTime&)> record() {
    return [this](const QDateTime& d) { reported.push_back(d); };
  }
};

class ReportDayNavigatorTest : public ReportNavigatorsTest {};

// Next depends on the calendar day, not on the time: 9 March at 23:59 can still step forward,
// while a moment past midnight on the 10th cannot. Previous stays enabled in the listed cases.
TEST_F(ReportDayNavigatorTest, NextStopsAtTodayAndStepsCarryOverTheCalendar) {
  struct Case {
    QDateTime shown;
    bool nextEnabled;
  };
  const Case cases[] = {{at(2026, 3, 10), false},
                        {at(2026, 3, 10, 0, 0, 1), false},  // later than today's midnight
                        {at(2026, 3, 9), true},
                        {at(2026, 3, 9, 23, 59), true},
                        {at(2026, 3, 11), false}};
  for (const Case& c : cases) {
    auto* nav = place(new ReportDayNavigator(c.shown, record(), clock.fn()));
    EXPECT_EQ(nav->nextButton()->isEnabled(), c.nextEnabled) << c.shown.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(nav->previousButton()->isEnabled());
    // Removed at once, so that the widgets of earlier cases do not pile up in the host.
    delete nav;
  }
  auto* nav = place(new ReportDayNavigator(at(2026, 3, 9), record(), clock.fn()));
  nav->nextButton()->click();
  EXPECT_EQ(reported, (std::vector<QDateTime>{at(2026, 3, 10)}));
  // The owner stores the day; the control shows what it is given.
  EXPECT_EQ(nav->date(), at(2026, 3, 9));
  // The earlier step forward is dropped; from here on back() is the result of the latest click.
  reported.clear();
  // Going back from 1 March gives 29 February in the leap year 2024 and 28 February in 2025, and 1
  // January goes back into the previous year.
  const std::pair<QDateTime, QDateTime> back[] = {{at(2024, 3, 1), at(2024, 2, 29)},
                                                  {at(2025, 3, 1), at(2025, 2, 28)},
                                                  {at(2026, 1, 1), at(2025, 12, 31)}};
  for (const auto& [from, to] : back) {
    nav->setDate(from);
    nav->previousButton()->click();
    EXPECT_EQ(reported.back(), to);
  }
  // 9 March 2026 is a Monday; the text checks weekday, digits and month name in Arabic.
  nav->setDate(at(2026, 3, 9));
  EXPECT_EQ(nav->dateText()->text(), u"الاثنين، ٩ مارس"_s);
}

TEST_F(ReportDayNavigatorTest, ThePickerOffersDaysUpToTodayAndReportsThePick) {
  QDate first, last, initial;
  std::optional<QDate> answer = QDate(2026, 3, 4);
  DatePickerFn picker = [&](QWidget*, const QDate& i, const QDate& f, const QDate& l,
                            std::function<void(std::optional<QDate>)> done) {
    initial = i;
    first = f;
    last = l;
    // Answering inside the call makes pick() complete synchronously; the checks after it need no
    // event loop.
    done(answer);
  };
  auto* nav = place(new ReportDayNavigator(at(2026, 3, 4), record(), clock.fn(), picker));
  nav->pick();
  EXPECT_EQ(first, QDate(2000, 1, 1));
  EXPECT_EQ(last, QDate(2026, 3, 10));
  EXPECT_EQ(initial, QDate(2026, 3, 4));
  // The day already shown is reported too.
  EXPECT_EQ(reported, (std::vector<QDateTime>{at(2026, 3, 4)}));
  // An empty answer means the picker was closed without a choice: the count stays at one, so
  // nothing was reported.
  answer.reset();
  nav->pick();
  EXPECT_EQ(reported.size(), 1u);
  // The clock stands at 14:30, but today() is cut to midnight.
  EXPECT_EQ(nav->today(), at(2026, 3, 10));
}

class ReportMonthNavigatorTest : public ReportNavigatorsTest {};

// A step reports the first day of the neighbouring month, whatever day and time are shown: 17
// January 2025 at 9:00 steps back to 1 December 2024. The constructor takes no clock, so there is
// no "today" to stop at.
TEST_F(ReportMonthNavigatorTest, StepsAcrossYearsWithoutBounds) {
  auto* nav = place(new ReportMonthNavigator(at(2025, 1, 17, 9), record()));
  nav->previousButton()->click();
  // Starting from the last minute of a 31-day December checks that the step lands on 1 January and
  // does not carry the day or time over.
  nav->setMonth(at(2025, 12, 31, 23, 59));
  EXPECT_TRUE(nav->nextButton()->isEnabled());
  nav->nextButton()->click();
  // Months after the current one can be chosen.
  nav->setMonth(at(2030, 6, 1));
  EXPECT_TRUE(nav->nextButton()->isEnabled());
  nav->nextButton()->click();
  EXPECT_EQ(reported, (std::vector<QDateTime>{at(2024, 12, 1), at(2026, 1, 1), at(2030, 7, 1)}));
  EXPECT_EQ(nav->monthText()->text(), u"يونيو ٢٠٣٠"_s);
}

class PeriodSelectorWidgetTest : public ReportNavigatorsTest {
protected:
  // Without a picker the selector gets one that accepts any arguments and never answers, so
  // choosing the custom item in such a test would report nothing.
  PeriodSelectorWidget* selector(const ReportPeriodRange& params, DateRangePickerFn picker = {}) {
    return place(new PeriodSelectorWidget(params, record2(), ReportPeriodPresets::fromClock(clock.fn()),
                                          picker ? picker : DateRangePickerFn([](auto...) {})));
  }
  // Ranges need a recorder of their own, because record() takes single dates.
  std::function<void(const ReportPeriodRange&)> record2() {
    return [this](const ReportPeriodRange& r) { periods.push_back(r); };
  }
  std::vector<ReportPeriodRange> periods;
};

// The start is compared by day and the end by year and month. So 8 March at 0:00 equals 8 March at
// 12:00, and ends on 10 and 25 March match, but an end in March 2027 does not match one in March
// 2026.
TEST_F(PeriodSelectorWidgetTest, SamePeriodComparesTheStartDayAndTheEndMonth) {
  struct Case {
    ReportPeriodRange a, b;
    bool same;
  };
  const Case cases[] = {
      {{at(2026, 3, 8), at(2026, 3, 10, 23, 59, 59)}, {at(2026, 3, 8, 12), at(2026, 3, 25)}, true},
      {{at(2026, 3, 8), at(2026, 3, 10)}, {at(2026, 3, 9), at(2026, 3, 10)}, false},
      {{at(2026, 3, 8), at(2026, 3, 31)}, {at(2026, 3, 8), at(2026, 4, 1)}, false},
      {{at(2026, 3, 8), at(2026, 3, 31)}, {at(2026, 3, 8), at(2027, 3, 31)}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PeriodSelectorWidget::isSamePeriod(c.a, c.b), c.same);
}

// Because ends are compared by month, several presets can match one range and the order of the
// checks decides. The week is tried before the month; a range whose start day fits no preset, such
// as 2 March, falls to custom.
TEST_F(PeriodSelectorWidgetTest, ShowsTheFirstPresetThatMatches) {
  // These presets are evaluated while the table is built, with the clock still at 10 March; the
  // loop moves the clock only afterwards.
  const ReportPeriodPresets presets = ReportPeriodPresets::fromClock(clock.fn());
  struct Case {
    QDateTime now;
    ReportPeriodRange params;
    PeriodSelectorWidget::Item item;
  };
  const Case cases[] = {
      {at(2026, 3, 10, 14), presets.thisMonth(), PeriodSelectorWidget::Item::month},
      {at(2026, 3, 10, 14), presets.thisWeek(), PeriodSelectorWidget::Item::week},
      {at(2026, 3, 10, 14), presets.lastMonths(), PeriodSelectorWidget::Item::threeMonths},
      // A custom range from 1 January to a day in December is the year.
      {at(2026, 3, 10, 14), {at(2026, 1, 1), at(2026, 12, 15, 23, 59, 59)}, PeriodSelectorWidget::Item::year},
      {at(2026, 3, 10, 14), {at(2026, 3, 2), at(2026, 3, 5, 23, 59, 59)}, PeriodSelectorWidget::Item::custom},
      // This week's Sunday is 1 March: the week matches the month first.
      {at(2026, 3, 3, 9), {at(2026, 3, 1), at(2026, 3, 31, 23, 59, 59)}, PeriodSelectorWidget::Item::week},
      // A week chosen on Tuesday still reads "This Week" on Thursday.
      {at(2026, 3, 12, 9), {at(2026, 3, 8), at(2026, 3, 10, 23, 59, 59)}, PeriodSelectorWidget::Item::week},
  };
  for (const Case& c : cases) {
    // Set before the selector is built, since the same range can match a different item on another
    // day.
    clock.set(c.now);
    auto* w = selector(c.params);
    EXPECT_EQ(w->itemFor(c.params), c.item) << c.now.toString(Qt::ISODate).toStdString();
    // The enum value doubles as the index into the texts, so the order of Item and of itemTexts()
    // must stay the same.
    EXPECT_EQ(w->shownText(), w->itemTexts()[int(c.item)]);
    delete w;
  }
}

// Walks one selector through a custom pick, a cancelled pick, a preset after the clock has moved,
// and the menu. Reports pile up in periods, so the expected sizes depend on this order of steps.
TEST_F(PeriodSelectorWidgetTest, PresetsAreComputedWhenChosenAndACustomRangeEndsAtTheDaysEnd) {
  DateRange offered;
  QDate first, last;
  std::optional<DateRange> answer = DateRange{QDate(2026, 3, 1), QDate(2026, 3, 10)};
  auto* w = selector({at(2026, 2, 3), at(2026, 2, 20, 23, 59, 59)},
                     [&](QWidget*, QDate f, QDate l, std::optional<DateRange> initial,
                         std::function<void(std::optional<DateRange>)> done) {
                       first = f;
                       last = l;
                       // If no initial range were passed, the default DateRange stored here would
                       // fail the comparison below.
                       offered = initial.value_or(DateRange{});
                       done(answer);
                     });
  EXPECT_EQ(w->shownText(), u"مخصص 📅"_s);
  w->choose(PeriodSelectorWidget::Item::custom);
  EXPECT_EQ(first, QDate(2020, 1, 1));
  // Unlike the day picker, which ends today, the range picker reaches into the future.
  EXPECT_EQ(last, QDate(2100, 1, 1));
  EXPECT_EQ(offered, (DateRange{QDate(2026, 2, 3), QDate(2026, 2, 20)}));
  ASSERT_EQ(periods.size(), 1u);
  // The picker returns plain days. The end is moved to 23:59:59, so that the whole of 10 March
  // falls within the range.
  EXPECT_EQ(periods[0], (ReportPeriodRange{at(2026, 3, 1), at(2026, 3, 10, 23, 59, 59)}));
  answer.reset();
  w->choose(PeriodSelectorWidget::Item::custom);
  EXPECT_EQ(periods.size(), 1u);
  // Unchanged until the owner hands the new period back.
  EXPECT_EQ(w->shownText(), u"مخصص 📅"_s);
  // The clock moves two days after the widget was built. The week then ends on 12 March, which
  // shows that the range is computed at the choice; one stored at construction would end on the
  // 10th.
  clock.set(at(2026, 3, 12, 8));
  w->choose(PeriodSelectorWidget::Item::week);
  ASSERT_EQ(periods.size(), 2u);
  EXPECT_EQ(periods[1], (ReportPeriodRange{at(2026, 3, 8), at(2026, 3, 12, 23, 59, 59)}));
  // Picking through the drop-down, as a person would.
  QMenu* menu = w->openMenu();
  // Fatal on a mismatch, because the lines below index into the actions by enum value.
  ASSERT_EQ(menu->actions().size(), 5);
  // Custom is still checked although a week was reported above, since the owner has not passed a
  // new range in.
  EXPECT_TRUE(menu->actions()[int(PeriodSelectorWidget::Item::custom)]->isChecked());
  menu->actions()[int(PeriodSelectorWidget::Item::year)]->trigger();
  menu->close();
  ASSERT_EQ(periods.size(), 3u);
  EXPECT_EQ(periods[2], (ReportPeriodRange{at(2026, 1, 1), at(2026, 12, 31, 23, 59, 59)}));
  EXPECT_EQ(w->itemTexts(), (QStringList{u"هذا الأسبوع"_s, u"هذا الشهر"_s, u"٣ أشهر"_s, u"سنة"_s, u"مخصص 📅"_s}));
  // A switch of language retranslates the shown item and the month.
  auto* month = place(new ReportMonthNavigator(at(2026, 3, 1), {}));
  // Switches to English in light mode while both widgets exist; they must update their texts
  // without being rebuilt.
  uikit::useTheme(true, false);
  EXPECT_EQ(w->shownText(), u"Custom 📅"_s);
  EXPECT_EQ(month->monthText()->text(), u"March 2026"_s);
}

// Builds one page with the states worth seeing side by side: a day navigator on today and one a
// day earlier, the month, a selector on a preset and one on a custom range. The page has no
// parent, so the caller deletes it.
QWidget* controls(bool english, const testing::FixedClock& clock) {
  auto* page = new QWidget;
  page->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
  auto* column = new QVBoxLayout(page);
  column->addWidget(new ReportDayNavigator(at(2026, 3, 10), {}, clock.fn()));
  column->addWidget(new ReportDayNavigator(at(2026, 3, 9), {}, clock.fn()));
  column->addWidget(new ReportMonthNavigator(at(2026, 3, 10), {}));
  const ReportPeriodPresets presets = ReportPeriodPresets::fromClock(clock.fn());
  // Aligned to the leading edge, the selector keeps its own width instead of filling the column,
  // and changes sides with the layout direction.
  column->addWidget(new PeriodSelectorWidget(presets.thisMonth(), {}, presets), 0, Qt::AlignLeading);
  column->addWidget(new PeriodSelectorWidget({at(2026, 2, 3), at(2026, 2, 9)}, {}, presets), 0, Qt::AlignLeading);
  column->addStretch(1);
  return page;
}

// With the two navigators around it.
TEST_F(PeriodSelectorWidgetTest, RendersInBothLanguagesAndBrightnesses) {
  // Four pictures, one for each pairing of language and brightness. The theme is set before the
  // page is built.
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      QWidget* page = controls(english, clock);
      if (english) {
        // The page holds two selectors; the one found here is the first added, on this month's
        // range.
        auto* selector = page->findChild<PeriodSelectorWidget*>();
        EXPECT_EQ(selector->shownText(), u"This Month"_s);
        EXPECT_EQ(selector->itemTexts().back(), u"Custom 📅"_s);
      }
      const QString name = u"report_navigators_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s,
                                                                   dark ? u"dark"_s : u"light"_s);
      EXPECT_TRUE(testing::renderToPng(*page, testing::screenshotPath(name), QSize(420, 330)));
      delete page;
    }
  }
}

}  // namespace
}  // namespace quorvi
