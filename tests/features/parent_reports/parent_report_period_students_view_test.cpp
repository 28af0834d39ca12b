/*
 * These tests drive the student roster of a report period from loading to sending. RosterWorld
 * supplies groups, students, figures and failures, and records which previews and routes the view
 * opened. A view loads its group as it is built, so data or failures set beforehand shape the
 * first load and later changes wait for the next one. A preview marks its student, or the group
 * send, as busy until it is closed. The last tests use the filter and the list on their own.
 */
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/navigation/center_stat_tiles.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "core/widgets/cards/styled_text.h"
#include "features/parent_reports/domain/parent_report_period_aggregate.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"

#include "parent_report_screens_fixture.h"
#include "text_ink.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace quorvi {
namespace roster_view_test {

using namespace screens_fixture;
using delivery_fixtures::at;

class ParentReportPeriodStudentsViewTest : public uikit::UiKitTest {
protected:
  // Fills in the fixture's anchor unless the caller set one, and runs pending events so that the
  // first load is done when the view is returned. The view joins the window's layout, so tests
  // that build several delete each one.
  ParentReportPeriodStudentsView* make(ParentReportPeriodStudentsView::Inputs inputs) {
    if (!inputs.anchor.isValid()) inputs.anchor = anchor;
    auto* view = new ParentReportPeriodStudentsView(std::move(inputs), world.deps(), window);
    layout->addWidget(view);
    testing::processEvents();
    return view;
  }
  // A view tied to one group has no group picker; makeFixed always uses the first group.
  ParentReportPeriodStudentsView* makeFixed() {
    ParentReportPeriodStudentsView::Inputs inputs;
    inputs.group = world.groups[0];
    return make(std::move(inputs));
  }
  // Looks the row up in the filtered model, so the student must be shown under the current search.
  QString detailOf(ParentReportPeriodStudentsView* view, const QString& id) {
    const int row = shownRow(view->rosterList(), id);
    return view->rosterList()->filterModel()->index(row, 0).data(ParentReportRosterModel::DetailRole).toString();
  }

  RosterWorld world;
  const QDateTime anchor = at(2026, 3, 4, 12);
};

TEST_F(ParentReportPeriodStudentsViewTest, PicksTheInitialGroupOrTheFirstAndSaysWhenThereAreNone) {
  // An initial id that no longer exists is treated like none: the first group is taken.
  const struct {
    std::optional<QString> initial;
    QString selected;
  } cases[] = {{u"g2"_s, u"g2"_s}, {u"gone"_s, u"g1"_s}, {std::nullopt, u"g1"_s}};
  for (const auto& c : cases) {
    ParentReportPeriodStudentsView::Inputs inputs;
    inputs.initialGroupId = c.initial;
    auto* view = make(std::move(inputs));
    EXPECT_EQ(view->selectedGroupId(), c.selected) << c.initial.value_or(u"none"_s).toStdString();
    EXPECT_EQ(view->groupPicker()->shownValue(), c.selected);
    EXPECT_EQ(view->shownBody(), u"roster"_s);
    delete view;
  }

  // Picking a group tells the page and summarises it; picking it again does nothing.
  ParentReportPeriodStudentsView::Inputs inputs;
  std::vector<QString> told;
  inputs.onGroupSelected = [&](const QString& id) { told.push_back(id); };
  auto* view = make(std::move(inputs));
  // Building the view already summarises once, so only the difference from here on is compared.
  const int before = view->summaryCount();
  view->selectGroup(u"g2"_s);
  // The second pick of the same group must neither call onGroupSelected nor read again, hence one
  // id told and one summary more.
  view->selectGroup(u"g2"_s);
  EXPECT_EQ(told, std::vector<QString>{u"g2"_s});
  EXPECT_EQ(view->summaryCount(), before + 1);
  EXPECT_EQ(view->batchState().items.size(), 2u);  // s3 and s4
  delete view;

  // A group without students.
  ParentReportPeriodStudentsView::Inputs lonely;
  // This group is handed in directly and has no students. The view then says so with its own body,
  // distinct from the one shown when no group exists at all.
  lonely.group = group(u"g9"_s, u"Dusk"_s);
  auto* noStudents = make(std::move(lonely));
  EXPECT_EQ(noStudents->shownBody(), u"empty"_s);
  EXPECT_EQ(noStudents->emptyText(), u"لا يوجد طلاب في هذه المجموعة"_s);
  delete noStudents;

  world.groups.clear();
  auto* empty = make({});
  EXPECT_EQ(empty->shownBody(), u"noGroups"_s);
  EXPECT_EQ(empty->emptyText(), u"لا توجد مجموعات بعد"_s);
}

TEST_F(ParentReportPeriodStudentsViewTest, SearchFiltersWithoutReloadingAndAWeekChangeSummarisesAgain) {
  auto* view = makeFixed();
  EXPECT_EQ(view->groupPicker(), nullptr);
  // Two counters are watched: the view's own summaries and the reads that reach the world. A
  // search may move neither.
  const int summaries = view->summaryCount();
  const int reads = world.summaries.calls;
  EXPECT_EQ(view->rosterList()->filterModel()->rowCount(), 3);

  // The query is trimmed and ignores case, so it finds Laila, who becomes row 0 of the filtered
  // model. Row numbers belong to the current search.
  view->setSearchQuery(u"  LAI "_s);
  EXPECT_EQ(view->rosterList()->filterModel()->rowCount(), 1);
  EXPECT_EQ(shownRow(view->rosterList(), u"s2"_s), 0);
  view->setSearchQuery(u"zzz"_s);
  // No match has a body of its own but shares its text with a group that has no students, so the
  // text alone cannot tell the two apart.
  EXPECT_EQ(view->shownBody(), u"noMatch"_s);
  EXPECT_EQ(view->emptyText(), u"لا يوجد طلاب في هذه المجموعة"_s);
  view->setSearchQuery(QString());
  EXPECT_EQ(view->rosterList()->filterModel()->rowCount(), 3);
  EXPECT_EQ(view->summaryCount(), summaries);
  EXPECT_EQ(world.summaries.calls, reads);

  const QString label = view->periodBar()->labelText()->text();
  // The anchor moves from Wednesday 4 March to the 11th. With weeks ending on Sunday that is 9 to
  // 15 March, so the range label changes and exactly one read follows.
  view->setPeriod(ParentReportPeriodType::thisWeek, anchor.addDays(7), 7);
  EXPECT_EQ(view->summaryCount(), summaries + 1);
  EXPECT_EQ(world.summaries.calls, reads + 1);
  EXPECT_NE(view->periodBar()->labelText()->text(), label);
  // The same inputs again are no change.
  view->setPeriod(ParentReportPeriodType::thisWeek, anchor.addDays(7), 7);
  EXPECT_EQ(view->summaryCount(), summaries + 1);
}

TEST_F(ParentReportPeriodStudentsViewTest, RowFiguresTonesAndOverview) {
  const auto aggregate = [](int lessons, int present, std::optional<double> recitation) {
    ParentReportPeriodAggregate a;
    a.sessionsCount = lessons;
    a.presentCount = present;
    a.recitationAverageRatio = recitation;
    return a;
  };
  // Attendance is present over lessons, rounded: 2 of 3 is 67%. The recitation ratio is shown out
  // of ten, 0.85 as 8.5, and dropped when absent. Without lessons there is nothing to divide by,
  // so a fixed text takes the line's place.
  const struct {
    ParentReportPeriodAggregate aggregate;
    bool english;
    QString text;
  } lines[] = {
      {aggregate(3, 2, 0.85), true, u"3 sessions  ·  67% attendance  ·  Recitation 8.5"_s},
      {aggregate(3, 2, 0.85), false, u"3 حصص  ·  حضور 67%  ·  تسميع 8.5"_s},
      {aggregate(8, 1, std::nullopt), true, u"8 sessions  ·  13% attendance"_s},  // 12.5 rounds up
      {aggregate(0, 0, std::nullopt), true, u"Incomplete data"_s},
      {aggregate(0, 0, std::nullopt), false, u"بيانات ناقصة"_s},
  };
  for (const auto& l : lines) EXPECT_EQ(ParentReportRosterModel::detailLine(l.aggregate, l.english), l.text);

  auto* view = makeFixed();
  // The view was built in Arabic and switches while showing, so the details line read next has to
  // follow the new language.
  uikit::useTheme(true, false);
  EXPECT_EQ(detailOf(view, u"s1"_s), u"3 sessions  ·  67% attendance  ·  Recitation 8.5"_s);
  // Tone, phone and delivery are separate roles. s2 has no usable phone and gets the error tone;
  // s3 has one but is not delivered and gets the warning tone.
  const struct {
    QString id;
    StatusTone tone;
    bool phone;
    bool delivered;
  } rows[] = {{u"s1"_s, StatusTone::success, true, true},
              {u"s2"_s, StatusTone::error, false, false},
              {u"s3"_s, StatusTone::warning, true, false}};
  for (const auto& r : rows) {
    const QModelIndex index = view->rosterList()->filterModel()->index(shownRow(view->rosterList(), r.id), 0);
    EXPECT_EQ(index.data(ParentReportRosterModel::ToneRole).toInt(), int(r.tone)) << r.id.toStdString();
    EXPECT_EQ(index.data(ParentReportRosterModel::PhoneUsableRole).toBool(), r.phone) << r.id.toStdString();
    EXPECT_EQ(index.data(ParentReportRosterModel::DeliveredRole).toBool(), r.delivered) << r.id.toStdString();
  }
  // Three students, all with figures, one sent, one without lessons.
  const QList<QWidget*>& tiles = view->statTiles()->tiles();
  ASSERT_EQ(tiles.size(), 3);
  EXPECT_EQ(tiles[0]->findChild<StyledText*>(u"value"_s)->text(), u"3"_s);
  // The second tile counts students whose figures were read, which includes the one without
  // lessons. That student appears again in the note below as 1 incomplete.
  EXPECT_EQ(tiles[1]->findChild<StyledText*>(u"value"_s)->text(), u"3"_s);
  EXPECT_EQ(tiles[2]->findChild<StyledText*>(u"value"_s)->text(), u"1"_s);
  EXPECT_EQ(view->missingNote()->text(), u"1 incomplete"_s);
  EXPECT_TRUE(view->groupSendButton()->isEnabled());
  uikit::useTheme(false, false);
  // The switch builds the tiles again: read them anew.
  ASSERT_EQ(view->statTiles()->tiles().size(), 3);
  // In Arabic the tile shows an Eastern digit, while the note keeps the plain 1.
  EXPECT_EQ(view->statTiles()->tiles()[0]->findChild<StyledText*>(u"value"_s)->text(), u"٣"_s);
  EXPECT_EQ(view->missingNote()->text(), u"1 بيانات ناقصة"_s);
}

// A switch of the look and back, with the roster scrolled to its end (the
// send button brought into view under a short window), leaves the tiles,
// the button and the list where they were.
TEST_F(ParentReportPeriodStudentsViewTest, ASwitchOfTheLookKeepsTheScrolledRosterInPlace) {
  // 300 pixels are too few for the content, which gives the scroll area a range to keep. The
  // assertion on the maximum guards this: with nothing to scroll the test would prove nothing.
  window->resize(800, 300);
  auto* view = makeFixed();
  settle();
  auto* scroll = view->findChild<QScrollArea*>(u"RosterScroll"_s);
  ASSERT_NE(scroll, nullptr);
  QScrollBar* bar = scroll->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  const int end = bar->maximum();
  bar->setValue(end);
  settle();
  // Positions are taken relative to the window, so a lost scroll offset and a shifted layout both
  // show up. The widgets are asked for again each time, because a switch may have replaced them.
  const auto placeOf = [&](QWidget* w) { return w->mapTo(window, QPoint(0, 0)); };
  const QPoint tiles = placeOf(view->statTiles());
  const QPoint send = placeOf(view->groupSendButton());
  // Goes to the dark look and back with the language unchanged. Each step is compared with the
  // positions from before the first switch, so small shifts cannot add up unnoticed.
  for (bool dark : {true, false}) {
    uikit::useTheme(false, dark);
    settle();
    EXPECT_EQ(bar->value(), end) << dark;
    EXPECT_EQ(placeOf(view->statTiles()), tiles) << dark;
    EXPECT_EQ(placeOf(view->groupSendButton()), send) << dark;
  }
}

// Where the roster's rows fit the window it does not scroll: a short
// roster is not held at the least height of the no-match view hidden beside
// its rows.
TEST_F(ParentReportPeriodStudentsViewTest, TheRosterScrollsOnlyWhereItsRowsDoNotFit) {
  auto* view = makeFixed();
  // Tried with the full roster and with a single matching row. The height has to follow the rows
  // shown and not the number of students.
  for (const QString& query : {QString(), u"LAI"_s}) {
    SCOPED_TRACE(query.toStdString());
    // The end of each pass shrinks the window, so the height is set again before measuring.
    window->resize(800, 900);
    view->setSearchQuery(query);
    settle();
    auto* scroll = view->findChild<QScrollArea*>(u"RosterScroll"_s);
    ASSERT_NE(scroll, nullptr);
    QWidget* content = scroll->widget();
    ParentReportRosterList* list = view->rosterList();
    const int rows = list->filterModel()->rowCount();
    ASSERT_GT(rows, 0);
    const QRect last = list->visualRect(list->filterModel()->index(rows - 1, 0));
    // QRect::bottom is the last row of pixels inside the rectangle, so one is added to get the
    // height. The frame counts twice, for the top and bottom edges.
    EXPECT_EQ(last.bottom() + 1 + 2 * list->frameWidth(), list->sizeHint().height())
        << "the list is as tall as its rows, with no gap under the last";
    // Converts the end of the last row to the scrolled content's coordinates, where it can be
    // compared with the content's minimum height and the viewport.
    const int rowsEnd = list->viewport()->mapTo(content, last.bottomLeft()).y() + 1;
    EXPECT_LE(content->minimumSizeHint().height(), rowsEnd) << "rows end at " << rowsEnd;
    // A window whose roster room is just taller than the rows: no range.
    window->resize(800, window->height() - (scroll->viewport()->height() - rowsEnd) + 2);
    settle();
    // Checked before the scroll range: if the viewport were shorter than the rows, scrolling would
    // be right and a range of zero would mean nothing.
    EXPECT_GE(scroll->viewport()->height(), rowsEnd);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "a viewport of " << scroll->viewport()->height();
  }
}

TEST_F(ParentReportPeriodStudentsViewTest, TwoQuickTapsOpenOnePreviewAndTheRowFreesWhenTheSheetCloses) {
  // Stores the draft that the preview will show; without one no sheet opens, as the test without a
  // usable phone checks for s3.
  world.seedReport(u"g1"_s, ParentReportPeriodType::thisWeek, anchor, u"s1"_s);
  auto* view = makeFixed();
  ParentReportRosterList* list = view->rosterList();
  const int row = shownRow(list, u"s1"_s);
  const ParentReportRosterList::RowGeometry g = list->rowGeometry(row);
  clickRoster(list, g.avatar.center());
  // The second tap comes while s1 is busy and is dropped, not queued, so only one preview is
  // recorded.
  clickRoster(list, g.avatar.center());
  ASSERT_EQ(world.previews.size(), 1u);
  EXPECT_EQ(world.previews[0].studentId, u"s1"_s);
  EXPECT_EQ(world.previews[0].parentPhone, u"01012345678"_s);
  EXPECT_EQ(world.previews[0].title, u"Omar Adel"_s);
  EXPECT_EQ(world.previews[0].text, u"draft-s1"_s);
  EXPECT_TRUE(view->busyStudents().contains(u"s1"_s));
  // Busy covers the whole row: its send button is blocked as well while the preview opened from
  // the avatar is up.
  clickRoster(list, list->rowGeometry(row).sendButton.center());
  EXPECT_EQ(world.previews.size(), 1u);

  // Closing the sheet is what frees the student. After that the send button opens a preview again.
  world.previews[0].close();
  EXPECT_TRUE(view->busyStudents().isEmpty());
  clickRoster(list, list->rowGeometry(row).sendButton.center());
  EXPECT_EQ(world.previews.size(), 2u);
  world.previews[1].close();
}

TEST_F(ParentReportPeriodStudentsViewTest, WithoutAUsablePhoneSendIsDisabledButThePreviewOpens) {
  world.seedReport(u"g1"_s, ParentReportPeriodType::thisWeek, anchor, u"s2"_s);
  auto* view = makeFixed();
  ParentReportRosterList* list = view->rosterList();
  const int row = shownRow(list, u"s2"_s);
  // A tap inside the disabled send button must not fall through to the row and open the preview.
  // The link beside it leads to the student's page instead.
  clickRoster(list, list->rowGeometry(row).sendButton.center());
  EXPECT_TRUE(world.previews.empty());
  clickRoster(list, list->rowGeometry(row).fixLink.center());
  EXPECT_EQ(world.pushed, std::vector<QString>{u"/students/s2"_s});
  EXPECT_TRUE(world.previews.empty());
  clickRoster(list, list->rowGeometry(row).previewButton.center());
  ASSERT_EQ(world.previews.size(), 1u);
  // The preview opens without a number and gets an empty one, so it must cope with that.
  EXPECT_EQ(world.previews[0].parentPhone, QString());
  world.previews[0].close();

  // A report that cannot be built: no sheet, and the row is free again.
  clickRoster(list, list->rowGeometry(shownRow(list, u"s3"_s)).previewButton.center());
  // The count stays at the one preview opened before. Busy has to be cleared on the failing path
  // too, or the row would remain blocked with no sheet left to close.
  EXPECT_EQ(world.previews.size(), 1u);
  EXPECT_TRUE(view->busyStudents().isEmpty());
}

TEST_F(ParentReportPeriodStudentsViewTest, CombinedSendBuildsOnlyStudentsWithLessons) {
  // Every student without lessons: ready counts them, the send shows nothing.
  world.summaries.figures = {};
  auto* idle = makeFixed();
  // Ready means that the figures were read, even if they hold no lessons. All three are therefore
  // ready and incomplete together, and the button stays enabled.
  EXPECT_EQ(idle->batchState().readyCount(), 3);
  EXPECT_EQ(idle->missingNote()->text(), u"3 بيانات ناقصة"_s);
  ASSERT_TRUE(idle->groupSendButton()->isEnabled());
  idle->groupSendButton()->click();
  testing::processEvents();
  EXPECT_TRUE(world.groupPreviews.empty());
  // With nobody left to include, no preview opens whose closing could end the busy state, so the
  // send has to clear it itself.
  EXPECT_FALSE(idle->isGroupSendBusy());
  delete idle;

  // Set before the view is built, as it reads the figures while loading. s2 gets none and must be
  // left out of the combined text.
  world.summaries.figures = {{u"s1"_s, {3, 2, 0.85}}, {u"s3"_s, {2, 2, std::nullopt}}};
  world.seedReport(u"g1"_s, ParentReportPeriodType::thisWeek, anchor, u"s1"_s);
  world.seedReport(u"g1"_s, ParentReportPeriodType::thisWeek, anchor, u"s3"_s);
  auto* view = makeFixed();
  view->groupSendButton()->click();
  testing::processEvents();
  ASSERT_EQ(world.groupPreviews.size(), 1u);
  EXPECT_EQ(world.groupPreviews[0].title, u"Dawn"_s);
  EXPECT_TRUE(world.groupPreviews[0].text.contains(u"Omar Adel"_s));
  EXPECT_TRUE(world.groupPreviews[0].text.contains(u"Youssef Nabil"_s));
  EXPECT_FALSE(world.groupPreviews[0].text.contains(u"Laila"_s));
  EXPECT_TRUE(view->isGroupSendBusy());
  EXPECT_FALSE(view->groupSendButton()->isEnabled());
  // Calls the method directly, past the disabled button, to show that the method itself refuses a
  // second preview while one is open.
  view->openGroupPreview();
  EXPECT_EQ(world.groupPreviews.size(), 1u);
  world.groupPreviews[0].close();
  EXPECT_FALSE(view->isGroupSendBusy());
  EXPECT_TRUE(view->groupSendButton()->isEnabled());
}

TEST_F(ParentReportPeriodStudentsViewTest, AFailedSummaryKeepsTheFiguresUnderABannerUntilARetryWorks) {
  auto* view = makeFixed();
  world.summaries.failure = u"database is locked"_s;
  // The first load has succeeded by now. Changing the day on which weeks end counts as a new
  // period, so it starts a read that meets the failure. The old rows stay under the banner.
  view->setPeriod(ParentReportPeriodType::thisWeek, anchor, 4);
  EXPECT_TRUE(view->refreshBanner()->isVisible());
  EXPECT_EQ(view->shownBody(), u"roster"_s);
  EXPECT_EQ(view->rosterList()->filterModel()->rowCount(), 3);
  // The failure is lifted before the banner's button is clicked, so the same read now succeeds and
  // hides the banner.
  world.summaries.failure.reset();
  view->refreshBanner()->findChild<AppButton*>()->click();
  testing::processEvents();
  EXPECT_FALSE(view->refreshBanner()->isVisible());

  // The group list itself failing is said, not shown as "no groups".
  world.groupsFailure = u"database disk image is malformed"_s;
  auto* broken = make({});
  EXPECT_EQ(broken->shownBody(), u"groupsFailed"_s);
}

TEST_F(ParentReportPeriodStudentsViewTest, RosterStatesLookRightInBothLanguagesAndThemes) {
  // One Arabic name among the others shows mixed scripts in each picture.
  world.students[1].name = u"ليلى سمير"_s;
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // The window's direction is set by hand here, apart from the language, so both have to
      // change together.
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      auto* view = makeFixed();
      const QString suffix = u"%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"parent_report_roster_"_s + suffix),
                                       QSize(720, 760)));
      world.summaries.failure = u"database is locked"_s;
      // Switching to the month forces a new read, which fails, so the second picture shows the
      // banner over the weekly rows.
      view->setPeriod(ParentReportPeriodType::thisMonth, anchor, 7);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"parent_report_roster_error_"_s + suffix),
                                       QSize(720, 760)));
      // Must come before the next round: a view built while the failure is set would fail its
      // first load and have no rows to show.
      world.summaries.failure.reset();
      delete view;
    }
  }
  uikit::useTheme(false, false);
  window->setLayoutDirection(Qt::RightToLeft);
  world.groups.clear();
  auto* empty = make({});
  EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"parent_report_roster_no_groups_ar_light.png"_s),
                                   QSize(720, 600)));
  delete empty;
}

TEST(ParentReportRosterFilterTest, TheQueryFoldsArabicSpellingsAndDigits) {
  // The filter works on any model with names as its display text, so plain items are enough. The
  // model is declared first because the filter points to it and must be destroyed before it.
  QStandardItemModel names;
  for (const QString& name : {u"أحمد سامي"_s, u"محمد على"_s, u"Sara 010"_s}) names.appendRow(new QStandardItem(name));
  ParentReportRosterFilter filter;
  filter.setSourceModel(&names);
  const auto shown = [&](const QString& query) {
    filter.setQuery(query);
    QStringList out;
    for (int row = 0; row < filter.rowCount(); ++row) out << filter.index(row, 0).data().toString();
    return out;
  };
  // An alef typed without its hamza finds the name written with one, and a final ya finds one
  // written with alef maqsura. Eastern digits match plain ones.
  EXPECT_EQ(shown(u"احمد"_s), QStringList{u"أحمد سامي"_s});
  EXPECT_EQ(shown(u"علي"_s), QStringList{u"محمد على"_s});
  EXPECT_EQ(shown(u"٠١٠"_s), QStringList{u"Sara 010"_s});
  EXPECT_EQ(shown(u" SARA "_s), QStringList{u"Sara 010"_s});
  // An empty query lets all rows through and does not count as a search without results.
  EXPECT_EQ(shown(QString()).size(), 3);
}

// A row's name and its figures line start at the start edge of the row's
// text box, in both languages (the right in Arabic).
class ParentReportRosterListTest : public uikit::UiKitTest {};

TEST_F(ParentReportRosterListTest, NameAndDetailStartAtTheStartEdge) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    auto* list = place(new ParentReportRosterList({}));
    // There is no surrounding view to pass these on, so the list's direction and the model's
    // language are both set by hand.
    list->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    list->rosterModel()->setEnglish(english);
    // The aggregate is present but holds no lessons, so the second line shows the incomplete-data
    // text, which still gives it something to measure.
    ParentReportGroupBatchItem item{u"s1"_s, english ? u"Sara Adel"_s : u"سارة عادل"_s, u"01012345678"_s, false,
                                    std::make_shared<const ParentReportPeriodAggregate>(), std::nullopt, nullptr};
    list->rosterModel()->setItems({item});
    settle();
    ASSERT_EQ(list->filterModel()->rowCount(), 1);
    const ParentReportRosterList::RowGeometry g = list->rowGeometry(0);
    ASSERT_FALSE(g.text.isEmpty());
    const QImage image = testing::renderAsOnScreen(*list->viewport());
    // The text box is cut into a name line of 22 pixels and a details line of 20. These heights
    // must match how the row is painted, or one box would catch the other's text.
    const struct {
      const char* what;
      QRect box;
    } lines[] = {{"name", QRect(g.text.left(), g.text.top(), g.text.width(), 22)},
                 {"detail", QRect(g.text.left(), g.text.top() + 22, g.text.width(), 20)}};
    for (const auto& line : lines) {
      // Measured from the right edge for Arabic and from the left for English. Up to 4 pixels are
      // accepted, since letters rarely touch the edge exactly.
      const int gap = testing::inkGapFromStart(image, line.box, !english);
      EXPECT_GE(gap, 0) << line.what << (english ? " (en)" : " (ar)");
      EXPECT_LE(gap, 4) << line.what << (english ? " (en)" : " (ar)") << " starts " << gap
                        << " px from its start edge";
    }
    delete list;
  }
}

// A row's figures line keeps plain digits in Arabic too, with the same
// middle dots between its parts as in English.
TEST_F(ParentReportRosterListTest, TheFiguresLineIsInPlainDigitsInBothLanguages) {
  const auto aggregate = [](int lessons, int present, std::optional<double> recitation) {
    auto a = std::make_shared<ParentReportPeriodAggregate>();
    a->sessionsCount = lessons;
    a->presentCount = present;
    a->recitationAverageRatio = recitation;
    return std::shared_ptr<const ParentReportPeriodAggregate>(std::move(a));
  };
  // The rows cover the edges of the line: no attendance gives 0%, 10 of 12 is 83.3 and becomes
  // 83%, and a full ratio keeps its decimal as 10.0. A missing ratio leaves out its part and the
  // dots before it.
  const struct {
    std::shared_ptr<const ParentReportPeriodAggregate> aggregate;
    QString arabic;
    QString english;
  } rows[] = {
      {aggregate(1, 0, std::nullopt), u"1 حصص  ·  حضور 0%"_s, u"1 sessions  ·  0% attendance"_s},
      {aggregate(12, 10, 0.85), u"12 حصص  ·  حضور 83%  ·  تسميع 8.5"_s,
       u"12 sessions  ·  83% attendance  ·  Recitation 8.5"_s},
      {aggregate(10, 10, 1.0), u"10 حصص  ·  حضور 100%  ·  تسميع 10.0"_s,
       u"10 sessions  ·  100% attendance  ·  Recitation 10.0"_s},
  };
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    auto* list = place(new ParentReportRosterList({}));
    list->rosterModel()->setEnglish(english);
    std::vector<ParentReportGroupBatchItem> items;
    for (const auto& r : rows)
      items.push_back({u"s%1"_s.arg(items.size()), u"Sara Adel"_s, u"01012345678"_s, false, r.aggregate, std::nullopt,
                       nullptr});
    list->rosterModel()->setItems(items);
    settle();
    // Stops the test here if a row is missing, since the loop below uses the same index for rows
    // and model.
    ASSERT_EQ(list->filterModel()->rowCount(), int(std::size(rows)));
    for (int i = 0; i < int(std::size(rows)); ++i)
      EXPECT_EQ(list->filterModel()->index(i, 0).data(ParentReportRosterModel::DetailRole).toString(),
                english ? rows[i].english : rows[i].arabic);
    delete list;
  }
}

}  // namespace roster_view_test
}  // namespace quorvi
