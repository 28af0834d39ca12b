/*
 * Drives the group's report page through a real widget tree, with in-memory settings, a fake
 * roster world and a settable clock in place of the app's services. A test sets the stored period
 * type and `now` first, then calls `make()`, because the page picks its opening view and anchor
 * date from them. Clicks on the period pills, the period bar or the retry button follow, and the
 * checks read the page's accessors and the settings object. Events are pumped after creation and
 * after clicks so that queued work is done before the checks.
 */
#include "features/parent_reports/presentation/pages/group_parent_reports_page.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"

#include "parent_report_screens_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace group_page_test {

using namespace screens_fixture;
using delivery_fixtures::at;

class GroupParentReportsPageTest : public uikit::UiKitTest {
protected:
  // Builds the page as a child of the fixture's window and adds it to the layout. Tests that call
  // this repeatedly delete the earlier page first, so that one page at a time sits in the window.
  // `settings` is handed over as a pointer, so the fixture can change it or make it fail while the
  // page is alive.
  GroupParentReportsPage* make() {
    GroupParentReportsPage::Dependencies deps;
    deps.configuration = &settings;
    deps.roster = world.deps();
    // Stands in for the daily panel: it notes which group was asked for and returns an empty
    // widget owned by `host`.
    deps.dailyBody = [this](const StudentGroup& g, QWidget* host) {
      dailyGroups.push_back(g.id);
      return new QWidget(host);
    };
    // Reads `now` at call time, so a test that assigns `now` before `make()` decides which day the
    // page opens on.
    deps.clock = [this] { return now; };
    auto* page = new GroupParentReportsPage(world.groups[0], std::move(deps), window);
    layout->addWidget(page);
    testing::processEvents();
    return page;
  }

  RosterWorld world;
  MemorySettings settings;
  QDateTime now = at(2026, 3, 4, 12);  // a Wednesday
  std::vector<QString> dailyGroups;
};

// The daily type has no roster and hides the search field; the weekly type has a roster but no
// group picker, as the group is already fixed.
TEST_F(GroupParentReportsPageTest, OpensOnTheStoredTypeWithTheWeekThatJustEnded) {
  // Nothing stored: the daily panel of the group.
  auto* daily = make();
  EXPECT_FALSE(daily->isLoading());
  EXPECT_EQ(daily->periodType(), ParentReportPeriodType::today);
  ASSERT_TRUE(daily->dailyBody());
  EXPECT_EQ(dailyGroups, std::vector<QString>{u"g1"_s});
  EXPECT_FALSE(daily->searchField()->isVisible());
  EXPECT_EQ(daily->roster(), nullptr);
  delete daily;

  // Weekly, due on Thursdays, opened on a Friday: the week that ended.
  settings.settings.lastReportPeriodType = ParentReportPeriodType::thisWeek;
  // Weekday 4 is Thursday and 6 March 2026 is a Friday, so the report fell due yesterday. The
  // anchor goes back seven days to 27 February, whose week runs from Friday 27 February to
  // Thursday 5 March.
  settings.settings.weeklyReportWeekday = 4;
  now = at(2026, 3, 6, 10);
  auto* weekly = make();
  EXPECT_EQ(weekly->anchor(), at(2026, 2, 27, 10));
  ASSERT_TRUE(weekly->roster());
  EXPECT_EQ(weekly->roster()->batchState().period->periodFrom.date(), QDate(2026, 2, 27));
  EXPECT_EQ(weekly->roster()->batchState().period->periodTo.date(), QDate(2026, 3, 5));
  EXPECT_EQ(weekly->roster()->groupPicker(), nullptr);
}

// Each step keeps the day where the target month has it, but drops the time: 15 January 9:30 plus
// one gives `at(2026, 2, 15)`. 31 March minus one has no matching day in February, so that row
// checks the month alone. The December row crosses into 2027.
TEST_F(GroupParentReportsPageTest, MonthlyStepsLandInTheNextOrPreviousMonth) {
  settings.settings.lastReportPeriodType = ParentReportPeriodType::thisMonth;
  const struct {
    QDateTime from;
    int steps;
    QDate month;
    std::optional<QDateTime> exactly;
  } cases[] = {{at(2026, 1, 15, 9, 30), 1, QDate(2026, 2, 1), at(2026, 2, 15)},
               {at(2026, 3, 31, 9, 30), -1, QDate(2026, 2, 1), std::nullopt},
               {at(2026, 12, 20, 8), 1, QDate(2027, 1, 1), at(2027, 1, 20)}};
  for (const auto& c : cases) {
    now = c.from;
    auto* page = make();
    page->shiftPeriod(c.steps);
    EXPECT_EQ(page->anchor().date().month(), c.month.month()) << c.from.toString().toStdString();
    EXPECT_EQ(page->anchor().date().year(), c.month.year());
    if (c.exactly) {
      EXPECT_EQ(page->anchor(), *c.exactly);
    }
    EXPECT_EQ(page->roster()->batchState().period->periodFrom.date(), c.month);
    delete page;
  }
}

TEST_F(GroupParentReportsPageTest, DailyAndBackBuildsAFreshRosterOnTheDefaultAnchor) {
  settings.settings.lastReportPeriodType = ParentReportPeriodType::thisWeek;
  auto* page = make();
  ASSERT_TRUE(page->roster());
  // Moves the anchor off its default, so that the later return to weekly can show that the shift
  // is not kept.
  page->roster()->periodBar()->previousButton()->click();
  testing::processEvents();
  EXPECT_EQ(page->anchor(), now.addDays(-7));
  // The typed spaces are trimmed from the search text, and the filter leaves one student in the
  // list.
  QTest::keyClicks(page->searchField()->lineEdit(), u" omar "_s);
  EXPECT_EQ(page->searchText(), u"omar"_s);
  EXPECT_EQ(page->roster()->rosterList()->filterModel()->rowCount(), 1);

  page->periodSelector()->pill(ParentReportPeriodType::today)->click();
  testing::processEvents();
  EXPECT_FALSE(page->searchField()->isVisible());
  EXPECT_EQ(page->roster(), nullptr);
  ASSERT_TRUE(page->dailyBody());
  EXPECT_EQ(settings.settings.lastReportPeriodType, ParentReportPeriodType::today);

  // The roster was dropped on the switch to daily, so this one is new: its anchor is `now` again,
  // not `now` minus seven days, and 4 March falls in the week that starts on 27 February.
  page->periodSelector()->pill(ParentReportPeriodType::thisWeek)->click();
  testing::processEvents();
  ASSERT_TRUE(page->roster());
  EXPECT_EQ(page->dailyBody(), nullptr);
  EXPECT_EQ(page->anchor(), now);
  EXPECT_EQ(page->roster()->batchState().period->periodFrom.date(), QDate(2026, 2, 27));
  EXPECT_EQ(settings.settings.lastReportPeriodType, ParentReportPeriodType::thisWeek);

  // A store that fails does not stop the page.
  settings.failure = u"database is locked"_s;
  page->periodSelector()->pill(ParentReportPeriodType::thisMonth)->click();
  testing::processEvents();
  EXPECT_EQ(page->periodType(), ParentReportPeriodType::thisMonth);
  EXPECT_EQ(page->roster()->batchState().period->type, ParentReportPeriodType::thisMonth);
}

TEST_F(GroupParentReportsPageTest, UnreadableSettingsShowAnErrorWithRetry) {
  settings.failure = u"database is locked"_s;
  auto* page = make();
  // A failed read leaves the page in its loading state, with the error and its retry button shown
  // in place of the content.
  EXPECT_TRUE(page->isLoading());
  auto* error = qobject_cast<AppErrorState*>(page->errorState());
  ASSERT_TRUE(error);
  ASSERT_TRUE(error->retryButton());
  // The failure has to be cleared before the click, since retry reads the settings again. The
  // monthly type set here shows that the page uses what the second read returns.
  settings.failure.reset();
  settings.settings.lastReportPeriodType = ParentReportPeriodType::thisMonth;
  error->retryButton()->click();
  testing::processEvents();
  EXPECT_FALSE(page->isLoading());
  EXPECT_EQ(page->periodType(), ParentReportPeriodType::thisMonth);
  ASSERT_TRUE(page->roster());
}

TEST_F(GroupParentReportsPageTest, GroupPageLooksRightInBothLanguagesAndThemes) {
  settings.settings.lastReportPeriodType = ParentReportPeriodType::thisWeek;
  world.students[1].name = u"ليلى سمير"_s;
  // Four passes, from Arabic light to English dark, each writing its own file, such as
  // `group_parent_reports_en_dark.png`. Theme and direction are set before the page is built.
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      auto* page = make();
      const QString suffix = u"%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"group_parent_reports_"_s + suffix),
                                       QSize(820, 860)));
      delete page;
    }
  }
  // The loop ends on English dark, so both settings are put back before the Arabic light error
  // picture is taken.
  uikit::useTheme(false, false);
  window->setLayoutDirection(Qt::RightToLeft);
  settings.failure = u"database is locked"_s;
  auto* failed = make();
  EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"group_parent_reports_error_ar_light.png"_s),
                                   QSize(820, 860)));
  delete failed;
}

}  // namespace group_page_test
}  // namespace quorvi
