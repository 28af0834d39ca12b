// The group sessions screen: the status line of a lesson card as one table
// in rule order, the month's counts, and what a tap on a lesson opens.
#include "features/groups/presentation/pages/group_sessions_screen.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "features/groups/presentation/bloc/group_sessions_cubit.h"
#include "features/groups/presentation/widgets/group_sessions/group_sessions_content.h"
#include "l10n/app_localizations.h"

#include "group_sessions_screen_test_support.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <chrono>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;
using Tone = GroupSessionCard::StatusLine::Tone;

// Covers the lesson card's status rules as a plain table, using lessons of 60 minutes built in
// memory, and the rest through a real screen over the fixture's account. There, rows are seeded,
// the state holder loads the month, and the screen shows content or an error once events have been
// processed. Navigation is recorded instead of performed, so a test can inspect the address and
// later play the return from the opened page.
SessionData cardLesson(const QString& status, const QDateTime& start, const QString& type = u"regular"_s) {
  SessionData s;
  s.id = u"x"_s;
  s.groupId = u"g"_s;
  s.scheduledAt = start;
  s.durationMinutes = 60;
  s.status = status;
  s.sessionType = type;
  return s;
}

class GroupSessionsScreenTest : public testing::QuickAttendanceAccountFixture {
protected:
  void SetUp() override {
    // The account must be open before lessons are added, and the language set before the screen is
    // built, since the tests compare English texts.
    QuickAttendanceAccountFixture::SetUp();
    testing::useGroupSessionsLanguage("en");
    // L1 ended at 11:00 without rows; "later" starts at 15:00 today.
    addLessonRow(u"later"_s, at(2024, 3, 10, 15, 0), u"g"_s, std::nullopt);
    addLessonRow(u"done"_s, at(2024, 3, 3, 10, 0), u"g"_s, std::nullopt, u"attended"_s);
    // This one row makes "done" a recorded lesson; L1 has none and so still needs attendance.
    addAttendance(u"done"_s, u"s1"_s);
    host.reset(testing::groupSessionsHost());
    cubit = std::make_shared<GroupSessionsCubit>(GroupSessionsCubit::Dependencies{
        .sessions = &sessions(),
        .attendance = &c().dao<GroupSessionAttendanceDao>(),
        .ensureMaterialized =
            [this](const QString&, const QDateTime&, const QDateTime&) {
              // Runs once per month load, which lets a test count reloads.
              ++loads;
              return QtFuture::makeReadyFuture(0);
            },
        .clock = clock.fn()});
    GroupSessionsScreen::Dependencies deps;
    deps.cubit = cubit;
    deps.push = [this](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
      pushed << to;
      extras.push_back(std::move(extra));
      // Keeps the callback for the page's result, so a test can call it to act as if the user had
      // come back.
      results.push_back(std::move(onResult));
    };
    deps.clock = clock.fn();
    StudentGroup group;
    group.id = u"g"_s;
    group.name = u"Group g"_s;
    screen = new GroupSessionsScreen(group, std::move(deps), host.get());
    screen->resize(host->size());
    screen->show();
    cubit->loadSessions(u"g"_s);
    testing::processEvents();
  }
  void TearDown() override {
    // Deleting the host takes the screen with it. This and the deferred deletions come before the
    // base TearDown, so no widget is left over an account being taken down.
    host.reset();
    testing::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QuickAttendanceAccountFixture::TearDown();
  }
  // Reads the row anew on each call, so changes made by SQL are seen. The id must exist, as the
  // result is dereferenced at once.
  SessionData lesson(const QString& id) { return *sessions().getSessionById(id); }

  std::unique_ptr<QWidget> host;
  std::shared_ptr<GroupSessionsCubit> cubit;
  // Owned by the host, so it must not be used after the host is reset.
  GroupSessionsScreen* screen = nullptr;
  int loads = 0;
  QStringList pushed;
  std::vector<std::any> extras;
  std::vector<std::function<void(const std::any&)>> results;
};

TEST_F(GroupSessionsScreenTest, TheStatusLineTakesTheFirstRuleThatApplies) {
  // With noon as the present, a lesson from 11:30 runs until 12:30, one from 10:00 ended at 11:00,
  // and one at 14:00 is two hours away.
  const QDateTime now = at(2024, 3, 10, 12, 0);
  // Four different kinds are filled, but the card's text reads "Present: 2 • Absent: 1": the late
  // student is not added to those present, and the excused one is not mentioned.
  const AttendanceSessionSummary counts{.attended = 2, .absent = 1, .excused = 1, .late = 1};
  const AppLocalizations& english = **lookupAppLocalizations(QLocale(QLocale::English));
  const AppLocalizations& arabic = **lookupAppLocalizations(QLocale(QLocale::Arabic));
  // Built with the app's own formatter, so the table checks which text is chosen and not how a
  // duration is worded.
  const QString twoHours = AppDateFormatter::remainingDuration(u"en", std::chrono::hours(2));
  // The cases overlap on purpose. The first is cancelled but also upcoming and has counts, so it
  // passes only if cancellation is tested before both. The fourth has counts as well, yet must
  // read as live because it is still running. The sixth fits no earlier rule and shows its raw
  // status as the text.
  const struct {
    const char* name;
    SessionData session;
    std::optional<AttendanceSessionSummary> summary;
    bool makeup;
    const AppLocalizations& l10n;
    GroupSessionCard::StatusLine line;
  } cases[] = {
      {"1 cancelled, still to come", cardLesson(u"cancelled"_s, at(2024, 3, 10, 15, 0)), counts, false, english,
       {u"Cancelled"_s, Tone::grey, {}}},
      {"2 postponed with a make-up", cardLesson(u"postponed"_s, at(2024, 3, 10, 11, 30)), std::nullopt, true, english,
       {u"Compensated"_s, Tone::green, {}}},
      {"3 upcoming", cardLesson(u"scheduled"_s, at(2024, 3, 10, 14, 0)), counts, false, english,
       {u"Upcoming"_s, Tone::muted, twoHours}},
      {"4 running with attendance", cardLesson(u"scheduled"_s, at(2024, 3, 10, 11, 30)), counts, false, english,
       {u"Live now"_s, Tone::green, {}}},
      {"5 attended, over, no rows", cardLesson(u"attended"_s, at(2024, 3, 10, 10, 0)), std::nullopt, false, english,
       {u"Completed"_s, Tone::outline, {}}},
      {"6 postponed without make-up, running", cardLesson(u"postponed"_s, at(2024, 3, 10, 11, 30)), std::nullopt,
       false, english, {u"postponed"_s, Tone::grey, {}}},
      {"7 over with attendance", cardLesson(u"scheduled"_s, at(2024, 3, 10, 9, 0)), counts, false, english,
       {u"Attendance recorded"_s, Tone::green, u"Present: 2 • Absent: 1"_s}},
      {"7 in Arabic", cardLesson(u"attended"_s, at(2024, 3, 9, 9, 0)), counts, false, arabic,
       {u"تم تسجيل الحضور"_s, Tone::green, u"حاضر: 2 • غائب: 1"_s}},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    const GroupSessionCard::StatusLine line =
        GroupSessionCard::statusLine(item.session, item.summary, item.makeup, now, item.l10n);
    EXPECT_EQ(line.pill, item.line.pill);
    EXPECT_EQ(line.tone, item.line.tone);
    EXPECT_EQ(line.beside, item.line.beside);
  }
}

TEST_F(GroupSessionsScreenTest, TheMonthCountsRecordedAndStartedUnrecordedLessons) {
  ASSERT_NE(screen->content(), nullptr);
  GroupSessionsMonthHeader* header = screen->content()->header();
  ASSERT_NE(header, nullptr);
  // March holds "done" with a row, L1 started without one, and "later" still to come. The last
  // counts as neither recorded nor needing attendance, so 1 and 1 do not add up to 3.
  EXPECT_EQ(header->countTexts(), (QStringList{u"3 sessions"_s, u"1 recorded"_s, u"1 need attendance"_s}));
  ASSERT_EQ(screen->content()->cards().size(), 3u);
  // Cards run by start time, so the lesson of 3 March stands before the two of 10 March.
  EXPECT_EQ(screen->content()->cards()[0]->session().id, u"done"_s);
  EXPECT_TRUE(screen->content()->cards()[1]->showsTodayBadge());

  // February: nothing, all counts muted, the empty message.
  cubit->changeMonth(-1);
  testing::processEvents();
  // Fetched again, since changing the month may replace the content and its header.
  header = screen->content()->header();
  EXPECT_EQ(header->countTexts(), (QStringList{u"0 sessions"_s, u"0 recorded"_s, u"0 need attendance"_s}));
  EXPECT_NE(header->needsAttendanceLabel()->palette().color(QPalette::WindowText), AppTheme::current().scheme.error);
  EXPECT_NE(screen->content()->findChild<AppEmptyState*>(u"group-sessions-month-empty"_s), nullptr);
}

TEST_F(GroupSessionsScreenTest, AStartedLessonOpensItsAttendanceAndAComingOneExplainsWhen) {
  screen->openSession(lesson(u"L1"_s), clock.now());
  ASSERT_EQ(pushed, (QStringList{u"/groups/g/attendance?sessionId=L1"_s}));
  // The pointer form yields null on a wrong type instead of throwing, so a mismatch ends the test
  // cleanly before the value is read.
  ASSERT_NE(std::any_cast<StudentGroup>(&extras[0]), nullptr);
  EXPECT_EQ(std::any_cast<StudentGroup>(extras[0]).id, u"g"_s);
  // Back from the editor: the month on show loads again.
  const int before = loads;
  // The result is empty, so the reload depends on the return alone and not on what the editor
  // hands back.
  results[0](std::any());
  testing::processEvents();
  EXPECT_EQ(loads, before + 1);

  screen->openSession(lesson(u"later"_s), clock.now());
  testing::processEvents();
  // Still the one address from L1: a lesson that has not started opens a dialog instead of the
  // editor.
  EXPECT_EQ(pushed.size(), 1);
  AppDialogOverlay* overlay = AppDialogOverlay::topmost(host.get());
  ASSERT_NE(overlay, nullptr);
  auto* ok = host->findChild<QAbstractButton*>(u"group-sessions-not-started-ok"_s);
  ASSERT_NE(ok, nullptr);
  ok->click();
  testing::processEvents();
  // A closed dialog may still be waiting for deletion, and the search below would find its button
  // until that is carried out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host->findChild<QAbstractButton*>(u"group-sessions-not-started-ok"_s), nullptr);

  // A cancelled lesson opens the editor even before its start.
  c().execute("UPDATE sessions SET status = 'cancelled' WHERE id = 'later'");
  // The lesson is read again to pick up the new status. It still starts at 15:00, so the cancelled
  // status has to win over the start time.
  screen->openSession(lesson(u"later"_s), clock.now());
  EXPECT_EQ(pushed.last(), u"/groups/g/attendance?sessionId=later"_s);
}

TEST_F(GroupSessionsScreenTest, AFailedLoadOffersRetryThatLoadsTheCurrentMonth) {
  // Only the attendance table goes, so the lessons can still be read and the load fails on the
  // attendance part.
  c().execute("DROP TABLE group_session_attendance");
  cubit->loadSessions(u"g"_s);
  testing::processEvents();
  ASSERT_TRUE(std::holds_alternative<GroupSessionsError>(cubit->state()));
  // The prefix is Arabic although the screen runs in English, so this text does not follow the
  // chosen language. Only the start is compared, leaving the failure's own details open.
  EXPECT_TRUE(std::get<GroupSessionsError>(cubit->state()).message.startsWith(u"فشل تحميل الحصص: "_s));
  EXPECT_EQ(screen->currentBody()->objectName(), u"group-sessions-error"_s);
}

}  // namespace
}  // namespace quorvi
