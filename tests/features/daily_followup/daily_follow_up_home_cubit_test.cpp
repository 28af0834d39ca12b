/*
 * Tests the follow-up home from the lesson reads up to the widgets on show. The cubit asks a
 * scripted home service for group options and lessons and emits states; the views, the list model
 * and the session cards turn those into texts, rows and colours. Reads run either on the calling
 * thread, where the result is there when the call returns, or on a read worker, where it lands
 * through the event loop. A recurring rule is that a newer request wins: hooks in the service
 * start a second one while the first is still under way.
 */
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"

#include "core/bloc/closing_holder.h"
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "core/widgets/cards/styled_text.h"
#include "features/daily_followup/daily_followup_wiring.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_home_page.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_card.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "test_support.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// The real home service, with reads that can fail or run something while
// they read (a newer request arriving meanwhile).
class ScriptedFollowUpHomeService final : public DailyFollowUpHomeService {
public:
  using DailyFollowUpHomeService::DailyFollowUpHomeService;

  // Counts the call, does the real read and then runs the hook, so the result in hand is already
  // old when the hook starts a newer request. The failure switch is looked at last and can be set
  // or cleared between reads.
  Result<std::vector<DailyFollowUpSessionSummary>> loadRecentSessions(const std::optional<QString>& groupId,
                                                                      int days) override {
    ++sessionReads;
    auto result = DailyFollowUpHomeService::loadRecentSessions(groupId, days);
    // exchange empties the hook before it runs; the hook triggers another read, which would
    // otherwise call it again.
    if (auto f = std::exchange(whileReading, nullptr)) f();
    if (failSessions) return std::unexpected(DatabaseFailure(u"disk I/O error"_s));
    return result;
  }
  Result<std::vector<DailyFollowUpSessionSummary>> loadSessions(const QDate& date,
                                                                const std::optional<QString>& groupId) override {
    ++sessionReads;
    // Noted before the read, so a request nested in the hook is listed after the one it
    // interrupts.
    days << date;
    auto result = DailyFollowUpHomeService::loadSessions(date, groupId);
    if (auto f = std::exchange(whileReading, nullptr)) f();
    if (failSessions) return std::unexpected(DatabaseFailure(u"disk I/O error"_s));
    return result;
  }
  Result<std::vector<DailyFollowUpSessionSummary>> completeRosters(DailyFollowUpLessonsRead read) override {
    // Counts completions done in the calling thread, as against those handed to the worker.
    ++windowWrites;
    return DailyFollowUpHomeService::completeRosters(std::move(read));
  }
  QFuture<Result<std::vector<DailyFollowUpSessionSummary>>> completeRostersOnWorker(
      DailyFollowUpLessonsRead read) override {
    // Checked before read is moved away, and counted only if there are rosters to write.
    if (!read.rostersToComplete.empty()) ++workerWrites;
    auto done = DailyFollowUpHomeService::completeRostersOnWorker(std::move(read));
    // Runs when the base call has returned its future but the caller does not have it yet, which
    // is how a test places a new choice in the middle of a roster write.
    if (auto f = std::exchange(whileWriting, nullptr)) f();
    return done;
  }
  Result<std::vector<std::pair<QString, QString>>> loadGroupOptions() override {
    ++optionReads;
    if (failOptions) return std::unexpected(DatabaseFailure(u"no such table: student_groups"_s));
    return DailyFollowUpHomeService::loadGroupOptions();
  }

  int sessionReads = 0;
  int optionReads = 0;
  bool failOptions = false;
  bool failSessions = false;
  QList<QDate> days;
  std::function<void()> whileReading;
  int windowWrites = 0;
  int workerWrites = 0;
  std::function<void()> whileWriting;
};

// Cairo time, "now" Sunday 2024-03-10 12:00. Group gA with Ali and Badr has
// lessons today 18:00 and four days ago; Camil's private lessons are today
// 09:05 (scheduled) and twice yesterday (held).
class DailyFollowUpHomeCubitTest : public LessonFixture {
protected:
  // Attendance for both members makes g-4 complete, while g-today gets none. With the two attended
  // private lessons that makes three complete lessons out of five, which the list and summary
  // tests build on.
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"gA"_s, at(2024, 1, 1));
    addMember(u"gA"_s, u"s1"_s, at(2024, 1, 1));
    addMember(u"gA"_s, u"s2"_s, at(2024, 1, 1));
    addLesson({.id = u"g-today"_s, .when = at(2024, 3, 10, 18), .group = u"gA"_s});
    addLesson({.id = u"g-4"_s, .when = at(2024, 3, 6, 18), .group = u"gA"_s});
    addAttendance(u"g-4"_s, u"s1"_s);
    addAttendance(u"g-4"_s, u"s2"_s);
    addLesson({.id = u"p-today"_s, .when = at(2024, 3, 10, 9, 5), .student = u"s3"_s});
    addLesson({.id = u"p-y1"_s, .when = at(2024, 3, 9, 16), .student = u"s3"_s, .status = u"attended"_s});
    addLesson({.id = u"p-y2"_s, .when = at(2024, 3, 9, 11), .student = u"s3"_s, .status = u"attended"_s});
    // The clock reads the member now at each call, so a test that moves now moves it for the
    // service and the cubit together.
    service = std::make_shared<ScriptedFollowUpHomeService>(*db, [this] { return now; });
  }
  // Without a worker the reads run inside the call, so the state can be checked directly after
  // load().
  std::unique_ptr<DailyFollowUpHomeCubit> cubit() {
    return std::make_unique<DailyFollowUpHomeCubit>(dailyFollowUpHomeReads(service), [this] { return now; });
  }
  // The account's read worker, over connections of its own to the file.
  std::shared_ptr<DatabaseReadWorker> readWorker() {
    // The path is captured by value and the connection is made inside the factory, so the worker
    // shares no connection with the fixture.
    return std::make_shared<DatabaseReadWorker>([file = accountFile()] {
      DatabaseConnection::Setup setup;
      setup.resolveFile = [file] { return file; };
      setup.configure = configureAppDatabaseConnection;
      return std::make_unique<DatabaseConnection>(std::move(setup));
    });
  }
  std::unique_ptr<DailyFollowUpHomeCubit> cubitOn(std::shared_ptr<DatabaseReadWorker> worker) {
    return std::make_unique<DailyFollowUpHomeCubit>(dailyFollowUpHomeReads(service, std::move(worker)),
                                                    [this] { return now; });
  }
  // Results from the worker come in through this thread's event loop, so waiting has to process
  // events instead of blocking. It gives up after 10 seconds and returns the last answer of
  // done().
  static bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  }
  qint64 rosterRows(const QString& session) {
    return c().scalar("SELECT COUNT(*) FROM group_session_roster WHERE session_id = ?", {session})->toInt64();
  }
  static QStringList ids(const DailyFollowUpHomeState& s) {
    QStringList out;
    for (const auto& x : s.sessions) out << x.sessionId;
    return out;
  }

  // Declared before now: members are initialised in order, and now has to be built with the Cairo
  // zone in force.
  ScopedTimeZone cairo{"Africa/Cairo"};
  QDateTime now = at(2024, 3, 10, 12, 0);
  std::shared_ptr<ScriptedFollowUpHomeService> service;
};

TEST_F(DailyFollowUpHomeCubitTest, ModesAndFiltersEmitTheirChoiceBeforeTheLessons) {
  auto home = cubit();
  EXPECT_EQ(home->state().status, DailyFollowUpHomeStatus::loading);
  EXPECT_EQ(home->state().browseMode, DailyFollowUpHomeBrowseMode::recent);
  EXPECT_EQ(home->state().selectedDate, now);
  home->load();
  EXPECT_EQ(home->state().status, DailyFollowUpHomeStatus::ready);
  EXPECT_EQ(home->state().groupOptions, (std::vector<std::pair<QString, QString>>{{u"gA"_s, u"Group gA"_s}}));
  // The recent list runs from newest to oldest: today 18:00 and 09:05, yesterday 16:00 and 11:00,
  // then four days ago.
  EXPECT_EQ(ids(home->state()), (QStringList{u"g-today"_s, u"p-today"_s, u"p-y1"_s, u"p-y2"_s, u"g-4"_s}));

  home->setGroupFilter(u"gA"_s, u"Group gA"_s);
  EXPECT_EQ(ids(home->state()), (QStringList{u"g-today"_s, u"g-4"_s}));
  home->setGroupFilter(std::nullopt, std::nullopt);
  EXPECT_EQ(home->state().groupFilterName, std::nullopt);
  EXPECT_EQ(ids(home->state()).size(), 5);

  std::vector<DailyFollowUpHomeState> seen;
  auto sub = home->listen([&](const DailyFollowUpHomeState& s) { seen.push_back(s); });
  home->browseOlder();
  // The three states are the new mode, the loading state and the lessons. The first still says
  // ready because the mode is emitted before the read is begun.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].browseMode, DailyFollowUpHomeBrowseMode::byDate);
  EXPECT_EQ(seen[0].status, DailyFollowUpHomeStatus::ready);
  EXPECT_EQ(seen[1].status, DailyFollowUpHomeStatus::loading);
  EXPECT_EQ(ids(seen[1]).size(), 5);  // the earlier list stays while loading
  EXPECT_EQ(ids(seen[2]), (QStringList{u"p-today"_s, u"g-today"_s}));  // earliest first

  home->shiftDate(-1);
  EXPECT_EQ(ids(home->state()), (QStringList{u"p-y2"_s, u"p-y1"_s}));
  home->selectDate(at(2024, 3, 6, 8, 0));
  EXPECT_EQ(ids(home->state()), QStringList{u"g-4"_s});
  home->returnToRecent();
  // Going back to the recent list leaves the picked date in place; it is the next browseOlder()
  // that replaces it.
  EXPECT_EQ(home->state().selectedDate, at(2024, 3, 6, 8, 0));
  EXPECT_EQ(ids(home->state()).size(), 5);
  // Every switch to by-date browsing starts on today.
  now = at(2024, 3, 10, 13, 0);
  home->browseOlder();
  EXPECT_EQ(home->state().selectedDate, now);
  EXPECT_EQ(service->days.back(), QDate(2024, 3, 10));
}

TEST_F(DailyFollowUpHomeCubitTest, ShiftingOverTheDayWithoutMidnightLandsOnTheNextDate) {
  // Cairo moved from 00:00 to 01:00 on 26 April 2024.
  now = at(2024, 4, 27, 12, 0);
  addLesson({.id = u"dst-day"_s, .when = QDateTime(QDate(2024, 4, 26), QTime(1, 30)), .student = u"s3"_s});
  auto home = cubit();
  home->load();
  home->browseOlder();
  // 00:30 on 26 April does not exist in Cairo, so a day added to this time meets the gap; the date
  // must still come out as the 26th and not stay on the 25th.
  home->selectDate(QDateTime(QDate(2024, 4, 25), QTime(0, 30)));
  home->shiftDate(1);
  EXPECT_EQ(home->state().selectedDate.date(), QDate(2024, 4, 26));
  EXPECT_EQ(ids(home->state()), QStringList{u"dst-day"_s});
  home->shiftDate(1);
  EXPECT_EQ(home->state().selectedDate.date(), QDate(2024, 4, 27));
  home->shiftDate(-2);
  EXPECT_EQ(home->state().selectedDate.date(), QDate(2024, 4, 25));
  // Arrows have no bound.
  home->selectDate(at(2019, 12, 31, 12));
  home->shiftDate(-1);
  EXPECT_EQ(home->state().selectedDate.date(), QDate(2019, 12, 30));
}

TEST_F(DailyFollowUpHomeCubitTest, RecentLessonsFallIntoDayBucketsInListOrder) {
  auto home = cubit();
  home->load();
  DailyFollowUpHomeListModel model;
  model.setLanguage(u"en"_s);
  model.setSessions(home->state().sessions, true, now.date());
  // A heading counts complete lessons against those in its bucket, so Today 0/2 stands over two
  // unrecorded lessons. Three headings and five lessons make eight rows here; with the flag false
  // the five lessons remain.
  EXPECT_EQ(model.shownTexts(),
            (QStringList{u"Today 0/2"_s, u"Group gA · Not recorded"_s, u"Camil · Not recorded"_s, u"Yesterday 2/2"_s,
                         u"Camil · Complete"_s, u"Camil · Complete"_s, u"This Week 1/1"_s, u"Group gA · Complete"_s}));
  model.setLanguage(u"ar"_s);
  EXPECT_EQ(model.shownTexts().front(), u"اليوم ٠/٢"_s);
  model.setSessions(home->state().sessions, false, now.date());
  EXPECT_EQ(model.rowCount(), 5);
  // Whole calendar days, also across the clock change.
  EXPECT_EQ(dailyFollowUpBucketFor(QDateTime(QDate(2024, 4, 26), QTime(1, 0)), QDate(2024, 4, 27)), 1);
  // 26 April lasted 23 hours, so from 23:59 on the 25th to the start of the 27th only 23 h 1 min
  // pass. Dividing elapsed time by 24 hours would give 0 where the calendar says 2.
  EXPECT_EQ(dailyFollowUpBucketFor(QDateTime(QDate(2024, 4, 25), QTime(23, 59)), QDate(2024, 4, 27)), 2);
}

TEST_F(DailyFollowUpHomeCubitTest, AnOvertakenResultIsDropped) {
  auto home = cubit();
  home->load();
  std::vector<QStringList> readyLists;
  auto sub = home->listen([&](const DailyFollowUpHomeState& s) {
    if (s.status == DailyFollowUpHomeStatus::ready) readyLists.push_back(ids(s));
  });
  // The teacher picks a group while the all-groups read is still running.
  service->whileReading = [&] { home->setGroupFilter(u"gA"_s, u"Group gA"_s); };
  // The hook fires during this refresh, when the status is loading, so the filter's first state is
  // not ready and one ready list is expected in total.
  home->refresh();
  EXPECT_EQ(readyLists, (std::vector<QStringList>{{u"g-today"_s, u"g-4"_s}}));
  EXPECT_EQ(home->state().groupFilterId, u"gA"_s);
  EXPECT_EQ(ids(home->state()), (QStringList{u"g-today"_s, u"g-4"_s}));
  // Two quick day presses: the first day's lessons never land.
  home->browseOlder();
  std::vector<DailyFollowUpHomeState> all;
  auto sub2 = home->listen([&](const DailyFollowUpHomeState& s) { all.push_back(s); });
  service->whileReading = [&] { home->shiftDate(4); };
  home->shiftDate(-4);
  // The inner shift starts from the 6th, as the new date is stored before the read begins: 6 + 4
  // is the 10th again. The outer result for the 6th returns last and has to be dropped.
  EXPECT_EQ(service->days.mid(service->days.size() - 2), (QList<QDate>{QDate(2024, 3, 6), QDate(2024, 3, 10)}));
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back().status, DailyFollowUpHomeStatus::ready);
  EXPECT_EQ(all.back().selectedDate.date(), QDate(2024, 3, 10));
  EXPECT_EQ(ids(all.back()), QStringList{u"g-today"_s});
  for (const auto& s : all) EXPECT_NE(ids(s), QStringList{u"g-4"_s}) << "a stale day landed";
  // A closed holder changes nothing.
  home->close();
  home->shiftDate(-4);
  EXPECT_EQ(home->state().selectedDate.date(), QDate(2024, 3, 10));
}

TEST_F(DailyFollowUpHomeCubitTest, AFailedOptionsReadEndsInFailureAndRetryLoadsEverything) {
  service->failOptions = true;
  auto home = cubit();
  home->load(u"gA"_s, u"Group gA"_s);
  EXPECT_EQ(home->state().status, DailyFollowUpHomeStatus::failure);
  // Options are read before lessons, and their failure ends the load there, with the filter kept
  // for the retry.
  EXPECT_EQ(service->sessionReads, 0);
  EXPECT_EQ(home->state().groupFilterId, u"gA"_s);
  service->failOptions = false;
  home->refresh();
  EXPECT_EQ(service->optionReads, 2);
  EXPECT_EQ(home->state().status, DailyFollowUpHomeStatus::ready);
  EXPECT_EQ(ids(home->state()), (QStringList{u"g-today"_s, u"g-4"_s}));
  // A failed lesson read keeps the earlier list; refresh reads lessons only.
  service->failSessions = true;
  home->refresh();
  EXPECT_EQ(home->state().status, DailyFollowUpHomeStatus::failure);
  EXPECT_EQ(ids(home->state()).size(), 2);
  // Still 2: once the options have been read, a refresh leaves them alone. Until then it repeats
  // them along with the lessons.
  EXPECT_EQ(service->optionReads, 2);
}

// On the read worker the page shows its loading state until the lessons
// land, their rosters completed on the account's connection; a failed read
// is the page's error, the earlier list kept behind it.
TEST_F(DailyFollowUpHomeCubitTest, OnTheReadWorkerThePageLoadsThenListsOrShowsItsError) {
  std::shared_ptr<DatabaseReadWorker> worker = readWorker();
  DailyFollowUpHomeView view(std::nullopt, std::nullopt,
                             {.makeCubit = [&] { return cubitOn(worker); }, .push = [](const QString&) {}});
  const DailyFollowUpHomeCubit& home = *view.cubit();
  EXPECT_EQ(home.state().status, DailyFollowUpHomeStatus::loading);
  EXPECT_EQ(view.body()->shownPart(), u"loading"_s);
  // The options are already there while the lessons are still being read on the worker.
  EXPECT_EQ(home.state().groupOptions.size(), 1u);
  ASSERT_TRUE(waitFor([&] { return home.state().status != DailyFollowUpHomeStatus::loading; }));
  EXPECT_EQ(home.state().status, DailyFollowUpHomeStatus::ready);
  EXPECT_EQ(ids(home.state()), (QStringList{u"g-today"_s, u"p-today"_s, u"p-y1"_s, u"p-y2"_s, u"g-4"_s}));
  EXPECT_EQ(service->sessionReads, 0);  // not read on this thread
  EXPECT_EQ(view.body()->shownPart(), u"list"_s);
  EXPECT_EQ(home.state().sessions.front().studentCount, 2);
  EXPECT_EQ(rosterRows(u"g-today"_s), 2);
  EXPECT_EQ(rosterRows(u"g-4"_s), 2);

  // The worker has its own connection to the same file, so the dropped table is gone for its next
  // read as well.
  c().execute("DROP TABLE group_session_roster");
  view.cubit()->refresh();
  EXPECT_EQ(view.body()->shownPart(), u"loading"_s);
  ASSERT_TRUE(waitFor([&] { return home.state().status != DailyFollowUpHomeStatus::loading; }));
  EXPECT_EQ(home.state().status, DailyFollowUpHomeStatus::failure);
  EXPECT_EQ(view.body()->shownPart(), u"failure"_s);
  EXPECT_EQ(ids(home.state()).size(), 5);
}

TEST_F(DailyFollowUpHomeCubitTest, OnTheReadWorkerANewerChoiceWinsAndAClosedHolderGetsNothing) {
  std::shared_ptr<DatabaseReadWorker> worker = readWorker();
  auto home = cubitOn(worker);
  // The states that end a load (a choice is emitted first with the old status).
  std::vector<DailyFollowUpHomeState> landed;
  // Starts as true because a fresh cubit is in the loading state.
  bool loading = true;
  auto sub = home->listen([&](const DailyFollowUpHomeState& s) {
    const bool ends = loading && s.status != DailyFollowUpHomeStatus::loading;
    loading = s.status == DailyFollowUpHomeStatus::loading;
    if (ends) landed.push_back(s);
  });
  // The teacher picks a group before the all-lessons read lands.
  home->load();
  home->setGroupFilter(u"gA"_s, u"Group gA"_s);
  ASSERT_TRUE(waitFor([&] { return !landed.empty(); }));
  // A few more rounds of the event loop give the overtaken result time to arrive; without them its
  // absence would prove little.
  testing::processEvents(10);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0].status, DailyFollowUpHomeStatus::ready);
  EXPECT_EQ(ids(landed[0]), (QStringList{u"g-today"_s, u"g-4"_s}));

  // Two quick presses: by date (today), then four days back; only the
  // second day's lessons land.
  landed.clear();
  home->browseOlder();
  home->shiftDate(-4);
  ASSERT_TRUE(waitFor([&] { return !landed.empty(); }));
  testing::processEvents(10);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0].selectedDate.date(), QDate(2024, 3, 6));
  EXPECT_EQ(ids(landed[0]), QStringList{u"g-4"_s});

  // Closed, then destroyed, with reads in flight: nothing lands.
  landed.clear();
  home->refresh();
  home->close();
  testing::processEvents(10);
  EXPECT_TRUE(landed.empty());
  // close() came between the request and its answer, so the state stays as it was at that moment.
  EXPECT_EQ(home->state().status, DailyFollowUpHomeStatus::loading);
  auto gone = cubitOn(worker);
  gone->load();
  // Destroys the cubit with a read still under way. The answer then has no receiver and must not
  // touch the freed object.
  gone.reset();
  testing::processEvents(10);
  // Shut down inside the test, while the account file and the fixture still exist.
  worker->shutdown();
}

// On the read worker the missing roster rows are written on a worker
// thread, not over the window's connection; a request overtaken while its
// rows are written still writes them, and only the newer one lands.
TEST_F(DailyFollowUpHomeCubitTest, OnTheReadWorkerTheMissingRostersAreWrittenBesideTheWindowAndKept) {
  // Camil's group gives the first request a roster that the later gA choice does not cover, so its
  // row can come from the overtaken request alone.
  addGroup(u"gB"_s, at(2024, 1, 1));
  addMember(u"gB"_s, u"s3"_s, at(2024, 1, 1));
  addLesson({.id = u"gB-today"_s, .when = at(2024, 3, 10, 17), .group = u"gB"_s});
  std::shared_ptr<DatabaseReadWorker> worker = readWorker();
  auto home = cubitOn(worker);
  std::vector<DailyFollowUpHomeState> landed;
  bool loading = true;
  auto sub = home->listen([&](const DailyFollowUpHomeState& s) {
    const bool ends = loading && s.status != DailyFollowUpHomeStatus::loading;
    loading = s.status == DailyFollowUpHomeStatus::loading;
    if (ends) landed.push_back(s);
  });
  // The teacher picks group gA while the first request's rows are written.
  service->whileWriting = [&] { home->setGroupFilter(u"gA"_s, u"Group gA"_s); };
  home->load();
  // The newer list and the older request's rows can be finished in either order, so both are
  // waited for.
  ASSERT_TRUE(waitFor([&] { return !landed.empty() && rosterRows(u"gB-today"_s) == 1; }));
  testing::processEvents(10);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0].status, DailyFollowUpHomeStatus::ready);
  EXPECT_EQ(ids(landed[0]), (QStringList{u"g-today"_s, u"g-4"_s}));
  EXPECT_EQ(landed[0].sessions.front().studentCount, 2);
  EXPECT_EQ(rosterRows(u"g-today"_s), 2);
  EXPECT_EQ(rosterRows(u"gB-today"_s), 1) << "the overtaken request's rows are kept";
  // At least one and not exactly two, since the second request may find its rosters already
  // written by the first.
  EXPECT_GE(service->workerWrites, 1);
  EXPECT_EQ(service->windowWrites, 0);
  home->close();
  worker->shutdown();
}

TEST(DailyFollowUpSessionCardTest, CardTextsColoursAndRings) {
  using S = DailyFollowUpSessionSummary;
  const QColor green = QColor::fromRgba(0xFF1C9A66), amber = QColor::fromRgba(0xFFE08E0B),
               grey = QColor::fromRgba(0xFF7D889D);
  const struct {
    S session;
    bool complete;
    QString en;
    QString ar;
    QColor color;
    double ring;
  } cases[] = {
      {{.isGroupSession = true, .recordedCount = 12, .studentCount = 12}, true, u"Complete"_s, u"مكتملة"_s, green, 1},
      {{.isGroupSession = true, .recordedCount = 5, .studentCount = 12}, false, u"5/12 ready"_s, u"٥/١٢ جاهز"_s, amber,
       5.0 / 12},
      {{.isGroupSession = true, .recordedCount = 0, .studentCount = 12}, false, u"Not recorded"_s, u"لم تُسجل"_s, grey, 0},
      {{.isGroupSession = true, .recordedCount = 0, .studentCount = 0}, false, u"Not recorded"_s, u"لم تُسجل"_s, grey, 0},
      // More recorded than listed (a member who left kept a row): complete, the ring full, never "13/12 ready".
      {{.isGroupSession = true, .recordedCount = 13, .studentCount = 12}, true, u"Complete"_s, u"مكتملة"_s, green, 1},
      {{.isGroupSession = false, .recordedCount = 0, .studentCount = 1}, false, u"Not recorded"_s, u"لم تُسجل"_s, grey, 0},
      {{.isGroupSession = false, .recordedCount = 1, .studentCount = 1}, true, u"Complete"_s, u"مكتملة"_s, green, 1},
  };
  for (const auto& k : cases) {
    const auto& s = k.session;
    SCOPED_TRACE((QString::number(s.recordedCount) + u'/' + QString::number(s.studentCount)).toStdString());
    EXPECT_EQ(DailyFollowUpSessionCard::isComplete(s), k.complete);
    EXPECT_EQ(DailyFollowUpSessionCard::statusText(s, u"en"_s), k.en);
    EXPECT_EQ(DailyFollowUpSessionCard::statusText(s, u"ar"_s), k.ar);
    EXPECT_EQ(DailyFollowUpSessionCard::statusColor(s), k.color);
    // The ring is recorded over listed, 5 of 12 giving about 0.417, held to the range 0 to 1. With
    // 0 of 0 there is nothing to divide and it stays at 0.
    EXPECT_DOUBLE_EQ(DailyFollowUpSessionCard::ringValue(s), k.ring);
  }
  const struct {
    QTime time;
    QString en;
    QString ar;
  } times[] = {{QTime(9, 5), u"9:05"_s, u"٩:٠٥"_s}, {QTime(12, 30), u"12:30"_s, u"١٢:٣٠"_s},
               {QTime(0, 15), u"12:15"_s, u"١٢:١٥"_s}, {QTime(22, 0), u"10:00"_s, u"١٠:٠٠"_s}};
  // Twelve-hour clock with the hour unpadded and both midnight and noon shown as 12: 00:15 reads
  // 12:15 and 22:00 reads 10:00. The half of the day comes from periodText().
  for (const auto& t : times) {
    const QDateTime when(QDate(2024, 3, 10), t.time);
    EXPECT_EQ(DailyFollowUpSessionCard::timeText(when, u"en"_s), t.en);
    EXPECT_EQ(DailyFollowUpSessionCard::timeText(when, u"ar"_s), t.ar);
  }
  EXPECT_EQ(DailyFollowUpSessionCard::periodText(QDateTime(QDate(2024, 3, 10), QTime(9, 5)), u"en"_s), u"AM"_s);
}

class DailyFollowUpHomeBodyTest : public DailyFollowUpHomeCubitTest {
protected:
  DailyFollowUpHomeBody* open(const std::optional<QString>& groupId = std::nullopt, const char* locale = "en") {
    host = std::make_unique<QWidget>();
    host->setLocale(QLocale(QString::fromLatin1(locale)));
    host->resize(720, 900);
    DailyFollowUpHomeView::Dependencies deps{.makeCubit = [this] { return cubit(); },
                                             .push = [this](const QString& to) { pushed << to; }};
    // The host is the view's parent and deletes it, so the returned body is valid until host is
    // replaced or the test ends.
    auto* view = new DailyFollowUpHomeView(groupId, std::nullopt, std::move(deps), host.get());
    view->resize(host->size());
    host->show();
    processEvents();
    return view->body();
  }
  std::unique_ptr<QWidget> host;
  QStringList pushed;
};

TEST_F(DailyFollowUpHomeBodyTest, TheSummaryListAndCardsFollowTheState) {
  DailyFollowUpHomeBody* body = open();
  EXPECT_EQ(body->shownPart(), u"list"_s);
  // Complete are p-y1, p-y2 and g-4; the two lessons of today have no record.
  EXPECT_EQ(body->summaryCard()->lineText(), u"3 of 5 sessions complete"_s);
  EXPECT_FALSE(body->dateNavigator()->isVisible());
  EXPECT_TRUE(body->recentSegment()->isSelected());
  EXPECT_EQ(body->groupDropdown()->shownText(), u"All"_s);
  // Row 0 is the Today heading, so the first lesson sits at row 1.
  body->list()->activateRow(1);
  EXPECT_EQ(pushed, QStringList{u"/reports/parent/daily-followup/session/g-today"_s});

  body->byDateSegment()->click();
  EXPECT_TRUE(body->dateNavigator()->isVisible());
  EXPECT_EQ(body->dateNavigator()->labelText()->text(), u"Today"_s);
  body->dateNavigator()->previousButton()->click();
  EXPECT_EQ(body->dateNavigator()->labelText()->text(), u"Yesterday"_s);
  EXPECT_TRUE(body->summaryCard()->allDone());
  body->pickDate();
  QCalendarWidget* picker = body->datePicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->minimumDate(), QDate(2020, 1, 1));
  // The last day on offer is one year after today, 10 March 2024 giving 10 March 2025.
  EXPECT_EQ(picker->maximumDate(), QDate(2025, 3, 10));
  EXPECT_EQ(picker->selectedDate(), QDate(2024, 3, 9));
  // Sends the signal a click on that day would send, so no cell position in the calendar has to be
  // worked out.
  Q_EMIT picker->clicked(QDate(2024, 3, 6));
  processEvents();
  EXPECT_EQ(body->list()->homeModel()->shownTexts(), QStringList{u"Group gA · Complete"_s});
}

TEST_F(DailyFollowUpHomeBodyTest, AnUnknownGroupShowsAllWhileTheListStaysFilteredAndEmpty) {
  // No option matches the id gone, so the dropdown has no name to show for it. The filter still
  // goes to the read, which finds no lessons.
  DailyFollowUpHomeBody* body = open(u"gone"_s);
  EXPECT_EQ(body->groupDropdown()->shownText(), u"All"_s);
  EXPECT_EQ(body->shownPart(), u"empty"_s);
  EXPECT_EQ(body->emptyState()->titleText()->text(), u"No sessions in this period"_s);
}

TEST_F(DailyFollowUpHomeBodyTest, AFailedReadOffersRetryAndF5Refreshes) {
  // Set before open(), because the view starts loading when it is built.
  service->failSessions = true;
  DailyFollowUpHomeBody* body = open();
  EXPECT_EQ(body->shownPart(), u"failure"_s);
  EXPECT_EQ(body->failureState()->titleText()->text(), u"Could not load follow-up data."_s);
  service->failSessions = false;
  body->failureState()->actionButton()->click();
  EXPECT_EQ(body->shownPart(), u"list"_s);
  const int reads = service->sessionReads;
  body->setFocus();
  QTest::keyClick(body, Qt::Key_F5);
  // Exactly one more lesson read: the options have been loaded and the key triggers a single
  // refresh.
  EXPECT_EQ(service->sessionReads, reads + 1);
}

}  // namespace
}  // namespace quorvi::testing
