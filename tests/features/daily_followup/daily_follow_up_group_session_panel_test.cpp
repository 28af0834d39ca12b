/*
 * Tests the follow-up panel of one group, the links used around it and the homework chooser. The
 * panel gets its list read and its cubit through callbacks, which the fixture counts, and the list
 * read can be made to fail, so a test sees when the list is read again or a lesson gets a new
 * body. The lessons come from the real home service over a 30-day window. The location tests check
 * that ids stay inside their path segment or parameter.
 */
#include "features/daily_followup/presentation/pages/daily_follow_up_group_session_panel.h"

#include "core/bloc/closing_holder.h"
#include "core/router/route_state.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_locations.h"
#include "features/daily_followup/presentation/widgets/homework_selector.h"

#include "daily_follow_up_screen_fixture.h"
#include "test_support.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class DailyFollowUpGroupSessionPanelTest : public FollowUpScreenFixture {
protected:
  DailyFollowUpGroupSessionPanel* open() {
    host = std::make_unique<QWidget>();
    host->setLocale(QLocale(u"en"_s));
    host->resize(720, 900);
    DailyFollowUpGroupSessionPanel::Dependencies deps;
    // Failure is decided at the time of the call, so a test can clear failList and let a retry on
    // the same panel succeed.
    deps.loadSessions = [this](const QString& groupId) -> Result<std::vector<DailyFollowUpSessionSummary>> {
      ++reads;
      if (failList) return std::unexpected(DatabaseFailure(u"database disk image is malformed"_s));
      return DailyFollowUpHomeService(*db).loadRecentSessions(groupId, 30);
    };
    deps.makeCubit = [this] {
      ++cubits;
      return makeCubit();
    };
    deps.session = viewDeps();
    // The host widget is the panel's Qt parent and deletes it, so the returned pointer is valid
    // until host is replaced or the test ends.
    auto* panel = new DailyFollowUpGroupSessionPanel(u"gA"_s, std::move(deps), host.get());
    panel->resize(host->size());
    host->show();
    processEvents();
    return panel;
  }
  std::unique_ptr<QWidget> host;
  bool failList = false;
  int reads = 0;
  int cubits = 0;
};

TEST_F(DailyFollowUpGroupSessionPanelTest, AFailedListReadSaysSoAndRetries) {
  failList = true;
  DailyFollowUpGroupSessionPanel* panel = open();
  EXPECT_EQ(panel->shownPart(), u"failure"_s);
  auto* text = panel->findChild<StyledText*>(u"DailyFollowUpPanelFailureText"_s);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), u"Could not load follow-up data."_s);
  auto* retry = qobject_cast<AppButton*>(panel->retryButton());
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->label(), u"Retry"_s);
  failList = false;
  retry->click();
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(panel->shownPart(), u"session"_s);
}

TEST_F(DailyFollowUpGroupSessionPanelTest, TheNewestLessonIsChosenAndAnotherGetsAFreshBody) {
  addLesson({.id = u"L-3"_s, .when = QDateTime(today.addDays(-3), QTime(10, 0)), .group = u"gA"_s});
  addLesson({.id = u"L-29"_s, .when = QDateTime(today.addDays(-29), QTime(10, 0)), .group = u"gA"_s});
  addLesson({.id = u"L-30"_s, .when = QDateTime(today.addDays(-30), QTime(10, 0)), .group = u"gA"_s});
  DailyFollowUpGroupSessionPanel* panel = open();
  QStringList ids;
  for (const auto& s : panel->sessions()) ids << s.sessionId;
  // Today is the first of the 30 days, so the lesson 29 days back is the last one in and the one
  // 30 days back falls out.
  EXPECT_EQ(ids, (QStringList{u"L1"_s, u"L-3"_s, u"L-29"_s}));
  EXPECT_EQ(panel->selectedSessionId(), u"L1"_s);
  EXPECT_EQ(panel->selectorLabel(), u"Today 10:00 AM"_s);
  EXPECT_TRUE(panel->selectorOpensSheet());
  ASSERT_NE(panel->sessionView(), nullptr);
  EXPECT_EQ(panel->sessionView()->sessionId(), u"L1"_s);
  EXPECT_EQ(panel->sessionView()->shownPart(), u"list"_s);
  EXPECT_TRUE(panel->sessionView()->groupSendBar()->isVisibleTo(panel->sessionView()));

  panel->pickSession();
  ASSERT_NE(panel->sessionSheet(), nullptr);
  const auto rows = panel->sessionSheet()->content()->findChildren<FilterOptionTile*>();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[0]->isSelected());
  rows[1]->click();
  processEvents(6);
  EXPECT_EQ(panel->selectedSessionId(), u"L-3"_s);
  EXPECT_EQ(panel->sessionView()->sessionId(), u"L-3"_s);
  // The second lesson got its own cubit, while the list was read once, since a choice among
  // lessons already listed needs no new read.
  EXPECT_EQ(cubits, 2);
  EXPECT_EQ(reads, 1);
}

TEST_F(DailyFollowUpGroupSessionPanelTest, OneLessonHasNoSheetAndNoneSaysSo) {
  DailyFollowUpGroupSessionPanel* panel = open();
  EXPECT_FALSE(panel->selectorOpensSheet());
  QTest::mouseClick(panel->selector(), Qt::LeftButton);
  EXPECT_EQ(panel->sessionSheet(), nullptr);
  c().execute("UPDATE sessions SET is_deleted = 1 WHERE group_id = 'gA'");
  // This call replaces host and so deletes the first panel; panel must not be used after it.
  DailyFollowUpGroupSessionPanel* empty = open();
  EXPECT_EQ(empty->shownPart(), u"empty"_s);
}

// ---- Locations -------------------------------------------------------------------

TEST(DailyFollowUpLocationsTest, AnIdCannotAddASegmentOrAParameter) {
  const QString evil = u"a/b?c=d&e#f+g %"_s;
  const QString session = dailyFollowUpSessionLocation(evil);
  // The reserved characters are percent-encoded, the slash as %2F and the percent sign itself as
  // %25, so the id stays one path segment. locationPath() then returns the text unchanged, as no
  // bare ? or # is left to cut at.
  EXPECT_EQ(session, u"/reports/parent/daily-followup/session/a%2Fb%3Fc%3Dd%26e%23f%2Bg%20%25"_s);
  EXPECT_EQ(locationPath(session), session);
  // The dots stay as they are, but with the slash encoded they are part of a longer segment and
  // cannot climb to the parent path.
  EXPECT_EQ(dailyFollowUpStudentLocation(u"../x"_s), u"/students/..%2Fx"_s);
  EXPECT_EQ(dailyFollowUpGroupAttendanceLocation(u"gA"_s, u"L1"_s, u"s2"_s),
            u"/groups/gA/attendance?sessionId=L1&studentId=s2"_s);
  // Read back as the router reads a query.
  const QString editor = dailyFollowUpGroupAttendanceLocation(u"g/1"_s, evil, u"s&studentId=x"_s);
  EXPECT_TRUE(locationPath(editor).startsWith(u"/groups/g%2F1/attendance"_s));
  const QUrlQuery query(editor.mid(editor.indexOf(u'?') + 1));
  EXPECT_EQ(query.queryItemValue(u"sessionId"_s, QUrl::FullyDecoded), evil);
  // An unescaped & in this id would have started a second studentId parameter. All values are
  // asked for, so a split would show up as two entries.
  EXPECT_EQ(query.allQueryItemValues(u"studentId"_s, QUrl::FullyDecoded), QStringList{u"s&studentId=x"_s});
}

// ---- Homework chooser ------------------------------------------------------------

TEST(HomeworkSelectorTest, EveryChipReportsItsValueAndTheCallerSetsTheSelection) {
  QWidget host;
  host.setLocale(QLocale(u"en"_s));
  std::vector<std::optional<HomeworkStatus>> told;
  auto* selector = new HomeworkSelector(HomeworkStatus::partial,
                                        [&](std::optional<HomeworkStatus> v) { told.push_back(v); }, &host);
  QStringList labels, names;
  for (FilterChoiceChip* chip : selector->chips()) {
    labels << chip->label();
    names << chip->objectName();
  }
  EXPECT_EQ(labels, (QStringList{u"Not recorded"_s, u"Done"_s, u"Partial"_s, u"Not done"_s}));
  EXPECT_EQ(names, (QStringList{u"Homework_none"_s, u"Homework_done"_s, u"Homework_partial"_s, u"Homework_notDone"_s}));
  EXPECT_TRUE(selector->chips()[2]->isSelected());
  // The clicks include the chip that is already selected: partial is reported again, and Not
  // recorded comes through as nullopt.
  for (FilterChoiceChip* chip : selector->chips()) chip->click();
  EXPECT_EQ(told, (std::vector<std::optional<HomeworkStatus>>{std::nullopt, HomeworkStatus::done,
                                                               HomeworkStatus::partial, HomeworkStatus::notDone}));
  // It keeps no choice of its own.
  EXPECT_TRUE(selector->chips()[2]->isSelected());
  selector->setValue(std::nullopt);
  EXPECT_TRUE(selector->chips()[0]->isSelected());
  EXPECT_FALSE(selector->chips()[2]->isSelected());
  QWidget arabic;
  arabic.setLocale(QLocale(u"ar"_s));
  // An empty callback is enough here because no chip is clicked.
  HomeworkSelector ar(std::nullopt, {}, &arabic);
  EXPECT_EQ(ar.chips()[3]->label(), u"لم يُنجز"_s);
}

}  // namespace
}  // namespace quorvi::testing
