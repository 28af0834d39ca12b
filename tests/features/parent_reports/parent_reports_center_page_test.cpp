/*
 * Drives the parent report centre page over one cubit with test settings and a fixed clock, and
 * checks both sides of an action: what the page shows, and what the cubit holds or the settings
 * store. Settings or a failure are put in place before the load, since the load decides which body
 * appears. Clicks and keystrokes are followed by processEvents() wherever the page has to catch
 * up. Because the cubit belongs to the fixture and not to the page, a test can delete one page,
 * build another and see which choices survived. The last two tests render the page, and the final
 * one also measures it at a fixed size.
 */
#include "features/parent_reports/presentation/pages/parent_reports_center_page.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/navigation/center_stat_tiles.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"

#include "parent_report_screens_fixture.h"

#include <QAbstractButton>
#include <QFontMetricsF>

#include <cmath>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace center_page_test {

using namespace screens_fixture;
using delivery_fixtures::at;

class ParentReportsCenterPageTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    uikit::UiKitTest::SetUp();
    // The cubit gets pointers to fixture members, and its clock reads `now` at the time of each
    // call, so a test that changed `now` would move the cubit's idea of today as well.
    cubit = std::make_shared<ParentReportCenterCubit>(ParentReportCenterCubit::Dependencies{
        .configuration = &settings, .overview = &recent, .clock = [this] { return now; }, .newId = {}});
  }
  // The base tears down first, while the cubit is still open; the cubit is closed only after that.
  void TearDown() override {
    uikit::UiKitTest::TearDown();
    cubit->close();
  }
  // Builds a page on the shared cubit and runs the pending events, so callers get a page that has
  // settled. It does not start a load: a test loads the cubit before the call to get a filled
  // page, or after it to see the loading body. The window is the page's parent, yet a test may
  // delete the page early to imitate leaving it.
  ParentReportsCenterPage* make() {
    ParentReportsCenterPage::Dependencies deps;
    deps.roster = world.deps();
    // Navigation is only recorded here, so a test can compare the requested locations without a
    // router.
    deps.push = [this](const QString& location) { pushed.push_back(location); };
    auto* page = new ParentReportsCenterPage(cubit, std::move(deps), window);
    layout->addWidget(page);
    testing::processEvents();
    return page;
  }

  RosterWorld world;
  MemorySettings settings;
  NoRecentReports recent;
  QDateTime now = at(2026, 3, 4, 12);  // a Wednesday
  // Declared after the settings, the recent reports and the clock's date, so this reference is
  // released before the objects the cubit points at are destroyed.
  std::shared_ptr<ParentReportCenterCubit> cubit;
  std::vector<QString> pushed;
};

TEST_F(ParentReportsCenterPageTest, DailyHidesTheSearchAndWeeklyBringsBackWhatWasTyped) {
  auto* page = make();
  EXPECT_EQ(page->shownBody(), u"loading"_s);
  cubit->ensureLoaded();
  testing::processEvents();
  EXPECT_EQ(page->shownBody(), u"ready"_s);
  EXPECT_FALSE(page->searchField()->isVisible());
  ASSERT_TRUE(page->dailyBody());
  EXPECT_TRUE(page->dailyBody()->isVisible());
  // The roster does not exist while the daily body is shown; choosing the weekly type below
  // creates it.
  EXPECT_EQ(page->roster(), nullptr);

  page->periodSelector()->pill(ParentReportPeriodType::thisWeek)->click();
  testing::processEvents();
  EXPECT_TRUE(page->searchField()->isVisible());
  ASSERT_TRUE(page->roster());
  EXPECT_TRUE(page->roster()->isVisible());
  // The choice is stored for the next visit.
  EXPECT_EQ(settings.settings.lastReportPeriodType, ParentReportPeriodType::thisWeek);

  // The blanks are deliberate input: the cubit's query is the trimmed "Om", which leaves one
  // student in the list, while the field keeps the raw text. The last check of this test compares
  // that raw text, so a field refilled from the cubit's query would fail it.
  QTest::keyClicks(page->searchField()->lineEdit(), u"  Om  "_s);
  testing::processEvents();
  EXPECT_EQ(cubit->state().searchQuery, u"Om"_s);
  EXPECT_EQ(page->roster()->rosterList()->filterModel()->rowCount(), 1);

  page->periodSelector()->pill(ParentReportPeriodType::today)->click();
  testing::processEvents();
  EXPECT_FALSE(page->searchField()->isVisible());
  EXPECT_TRUE(page->dailyBody()->isVisible());
  page->periodSelector()->pill(ParentReportPeriodType::thisWeek)->click();
  testing::processEvents();
  EXPECT_TRUE(page->searchField()->isVisible());
  EXPECT_EQ(page->searchField()->lineEdit()->text(), u"  Om  "_s);
}

TEST_F(ParentReportsCenterPageTest, TheOneRosterFollowsTypeAndAnchorInPlaceAndKeepsItsGroup) {
  settings.settings.lastReportPeriodType = ParentReportPeriodType::thisWeek;
  // Loading before make() means the page opens straight on the stored weekly type, with its roster
  // already there.
  cubit->load();
  auto* page = make();
  ParentReportPeriodStudentsView* roster = page->roster();
  ASSERT_TRUE(roster);
  Q_EMIT roster->groupPicker()->activated(1);
  testing::processEvents();
  EXPECT_EQ(cubit->state().selectedGroupId, u"g2"_s);
  // Read after the group choice has settled, so the one extra summary expected below belongs to
  // the step to the next week alone.
  const int summaries = roster->summaryCount();

  // The anchor moves from 4 to 11 March 2026. The week holding that day ends on Thursday the 12th
  // and so begins on Friday the 6th.
  roster->periodBar()->nextButton()->click();
  testing::processEvents();
  EXPECT_EQ(cubit->state().periodAnchor, now.addDays(7));
  // Comparing pointers shows that the same widget was updated; a rebuilt roster could show the
  // same group and still fail here.
  EXPECT_EQ(page->roster(), roster);
  EXPECT_EQ(roster->summaryCount(), summaries + 1);
  EXPECT_EQ(roster->selectedGroupId(), u"g2"_s);
  // Weeks end on the weekly report day, Thursday by default.
  EXPECT_EQ(roster->batchState().period->periodFrom.date(), QDate(2026, 3, 6));

  page->periodSelector()->pill(ParentReportPeriodType::thisMonth)->click();
  testing::processEvents();
  EXPECT_EQ(page->roster(), roster);
  EXPECT_EQ(roster->batchState().period->type, ParentReportPeriodType::thisMonth);
  EXPECT_EQ(roster->selectedGroupId(), u"g2"_s);

  // Leaving and coming back: the holder kept the group for the new page.
  delete page;
  auto* again = make();
  ASSERT_TRUE(again->roster());
  EXPECT_EQ(again->roster()->selectedGroupId(), u"g2"_s);
  // Deleting a page must leave the shared cubit open, or the second page would have nothing to
  // work with. Closing it is left to TearDown().
  EXPECT_FALSE(cubit->isClosed());
}

TEST_F(ParentReportsCenterPageTest, UnreadableSettingsOfferARetryAndSettingsOpenFromTheBar) {
  settings.failure = u"database is locked"_s;
  auto* page = make();
  cubit->ensureLoaded();
  testing::processEvents();
  EXPECT_EQ(page->shownBody(), u"failed"_s);
  // With the failure cleared, the retry button alone has to bring the page from "failed" to
  // "ready"; the test does not call the cubit again.
  settings.failure.reset();
  page->retryButton()->click();
  testing::processEvents();
  EXPECT_EQ(page->shownBody(), u"ready"_s);

  qobject_cast<QAbstractButton*>(page->settingsButton())->click();
  // The whole list is compared, so a second push or one made earlier in the test would fail too.
  EXPECT_EQ(pushed, std::vector<QString>{u"/reports/parent/settings"_s});
}

TEST_F(ParentReportsCenterPageTest, CentreLooksRightInBothLanguagesAndThemes) {
  settings.settings.lastReportPeriodType = ParentReportPeriodType::thisWeek;
  // An Arabic name puts right-to-left text into the roster in the English layout as well.
  world.students[1].name = u"ليلى سمير"_s;
  cubit->load();
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // Theme and direction are set before the page is built, so each of the four pages is
      // constructed under its own combination. One load serves them all, and the file names tell
      // them apart, as in parent_reports_center_en_dark.png.
      uikit::useTheme(english, dark);
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      auto* page = make();
      const QString suffix = u"%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"parent_reports_center_"_s + suffix),
                                       QSize(900, 900)));
      // Removes the page before the next one joins the same window, so each picture holds a single
      // page.
      delete page;
    }
  }
}

// The weekly view with a group chosen, as the desktop shell places the page
// at 1280 x 720 (beside the sidebar, the window's full height, not in a
// layout that could grow the window): the stat tiles show their value and
// label whole and the combined send button is not cut, in both languages.
TEST_F(ParentReportsCenterPageTest, TheWeeklyViewIsWholeAtTheDesktopSizeInBothLanguages) {
  settings.settings.lastReportPeriodType = ParentReportPeriodType::thisWeek;
  cubit->load();
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    QWidget host;
    // The host is laid out and painted as a shown widget without appearing on the screen.
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    host.resize(1280, 720);
    ParentReportsCenterPage::Dependencies deps;
    deps.roster = world.deps();
    auto* page = new ParentReportsCenterPage(cubit, std::move(deps), &host);
    // The left edge of 252 and the width of 1028 add up to the host's 1280.
    page->setGeometry(252, 0, 1028, 720);
    host.show();
    testing::processEvents();
    ParentReportPeriodStudentsView* roster = page->roster();
    ASSERT_TRUE(roster);
    ASSERT_TRUE(roster->statTiles());
    // Fixing the count first keeps the loop below from passing on an empty row of tiles.
    ASSERT_EQ(roster->statTiles()->tileCount(), 3);
    EXPECT_TRUE(testing::renderToPng(
        host, testing::screenshotPath(u"parent_reports_weekly_1280_%1.png"_s.arg(english ? u"en"_s : u"ar"_s))));
    for (QWidget* tile : roster->statTiles()->tiles()) {
      for (const char* name : {"value", "label"}) {
        const auto* text = tile->findChild<StyledText*>(QString::fromLatin1(name));
        ASSERT_TRUE(text) << name;
        // The line of the font it paints in.
        EXPECT_GE(text->height(), int(std::ceil(QFontMetricsF(text->currentFont()).height())))
            << name << " " << text->text().toStdString() << " in a tile " << tile->height() << " high";
      }
    }
    const AppButton* send = roster->groupSendButton();
    EXPECT_TRUE(send->isVisible());
    // A height below the size hint would mean that the layout had squeezed the button.
    EXPECT_GE(send->height(), send->sizeHint().height());
    // The send button lies whole inside the page.
    EXPECT_LE(send->mapTo(&host, QPoint(0, send->height())).y(), 720);
  }
}

}  // namespace center_page_test
}  // namespace quorvi
