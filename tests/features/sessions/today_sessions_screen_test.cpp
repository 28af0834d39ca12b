/*
 * Checks the page of today's lessons, its responsive card list and the name lookups behind the
 * cards. Most page tests push states by hand through a fake cubit with the clock fixed, then look
 * at which body, layout or label the screen shows. The status test instead runs a real bloc and
 * repository over a test database and reads the stored row back. The list tests turn the event
 * loop step by step, because a long day is built in batches and the checks depend on how many
 * turns have passed.
 */
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/sessions/presentation/pages/today_sessions_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "sessions_screen_test_support.h"
#include "sessions_test_support.h"
#include "workspace_test_support.h"


#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

/// Today's holder as a test drives it.
class FakeTodaySessionsCubit final : public TodaySessionsCubit {
public:
  // The base gets a null dependency, which works because loadToday and refresh are overridden here
  // to do no more than count. The screen's state therefore changes just when a test calls set.
  FakeTodaySessionsCubit() : TodaySessionsCubit(nullptr) {}
  void loadToday(bool) override { ++loads; }
  void refresh() override { ++refreshes; }
  void set(TodaySessionsState s) { emit(std::move(s)); }
  int loads = 0;
  int refreshes = 0;
};

// The fixed "now" of these tests, 16:30. Lesson times below are chosen around it: one at 17:00 is
// still to come, one from 16:00 lasting 90 minutes is running.
const QDateTime kTodayNow(QDate(2026, 5, 3), QTime(16, 30));

// A lesson of student "s1" on the fixed day, which the quiet card environment names "Mona Adel".
// Pass nullopt as the duration for a lesson without a set length.
Session todayLesson(const QString& id, int hour, int minute, std::optional<int> duration = 60) {
  Session s;
  s.id = id;
  s.studentId = u"s1"_s;
  s.scheduledAt = QDateTime(kTodayNow.date(), QTime(hour, minute));
  s.durationMinutes = duration;
  return s;
}

// Leaves makeBloc and push unset; a test that writes a status has to fill them in.
TodaySessionsScreen::Dependencies fakeTodayDeps(const std::shared_ptr<FakeTodaySessionsCubit>& today) {
  TodaySessionsScreen::Dependencies deps;
  deps.today = today;
  deps.clock = [] { return kTodayNow; };
  deps.card = testing::quietCardEnvironment(kTodayNow);
  return deps;
}

TEST(TodaySessionsScreenTest, SkeletonEmptyAndListFollowTheState) {
  testing::useSessionsLanguage("en");
  auto today = std::make_shared<FakeTodaySessionsCubit>();
  TodaySessionsScreen screen(fakeTodayDeps(today));
  // Building the screen asks for today's lessons once, with no call from the test. No state has
  // arrived yet, hence the skeleton.
  EXPECT_EQ(today->loads, 1);
  EXPECT_EQ(screen.currentBody(), screen.skeleton());
  // An empty vector means loaded with no lessons, which is different from nullopt, meaning nothing
  // loaded yet.
  today->set({std::nullopt, std::vector<Session>{}, false, std::nullopt});
  EXPECT_EQ(screen.currentBody(), screen.emptyView());
  today->set({std::nullopt, std::vector<Session>{todayLesson(u"a"_s, 17, 0)}, false, std::nullopt});
  EXPECT_EQ(screen.currentBody(), screen.list());
  EXPECT_EQ(screen.list()->cards().size(), 1u);
}

TEST(TodaySessionsScreenTest, ListUpTo600GridAbove) {
  testing::useSessionsLanguage("en");
  auto today = std::make_shared<FakeTodaySessionsCubit>();
  TodaySessionsScreen screen(fakeTodayDeps(today));
  today->set({std::nullopt, std::vector<Session>{todayLesson(u"a"_s, 17, 0), todayLesson(u"b"_s, 18, 0)}, false, std::nullopt});
  // Starts at 800 so that the first step to 600 is a real change of width from the grid side.
  screen.resize(800, 700);
  screen.show();
  // The limit itself belongs to the column: 600 is a list and 601 is a grid. Going back to 600
  // shows that the switch works in both directions.
  for (const auto& [width, grid] : {std::pair{600, false}, std::pair{601, true}, std::pair{600, false}}) {
    screen.resize(width, 700);
    testing::processEvents();
    // The limit applies to the list's own width, so the test first makes sure that the list fills
    // the screen.
    ASSERT_EQ(screen.list()->width(), width);
    EXPECT_EQ(screen.list()->isGrid(), grid) << width;
  }
}

TEST(TodaySessionsScreenTest, RefreshIgnoredWhileRefreshingAndRetryOnlyAfterAFailedFirstLoad) {
  testing::useSessionsLanguage("en");
  auto today = std::make_shared<FakeTodaySessionsCubit>();
  TodaySessionsScreen screen(fakeTodayDeps(today));
  screen.refreshButton()->click();
  EXPECT_EQ(today->refreshes, 1);
  // The third value marks a refresh in progress. The lessons stay in the state, and the second
  // click must leave the count at 1.
  today->set({std::nullopt, std::vector<Session>{todayLesson(u"a"_s, 17, 0)}, true, std::nullopt});
  EXPECT_TRUE(screen.refreshShowsProgress());
  screen.refreshButton()->click();
  EXPECT_EQ(today->refreshes, 1);
  EXPECT_NE(screen.currentBody(), screen.retryButton()->parentWidget());

  // A failure with no lessons at all is the case that shows the retry view. Retry goes through
  // refresh and not loadToday, so refreshes is the counter to check.
  auto failed = std::make_shared<FakeTodaySessionsCubit>();
  TodaySessionsScreen first(fakeTodayDeps(failed));
  failed->set({std::nullopt, std::nullopt, false, DatabaseFailure(u"disk I/O error"_s)});
  EXPECT_EQ(first.currentBody(), first.retryButton()->parentWidget());
  first.retryButton()->click();
  EXPECT_EQ(failed->refreshes, 1);
}

TEST(TodaySessionsScreenTest, ClockTickRebuildsCardsWithoutNewCards) {
  testing::useSessionsLanguage("en");
  auto today = std::make_shared<FakeTodaySessionsCubit>();
  TodaySessionsScreen screen(fakeTodayDeps(today));
  today->set({std::nullopt, std::vector<Session>{todayLesson(u"a"_s, 17, 0)}, false, std::nullopt});
  SessionCardWidget* card = screen.list()->cards().front();
  // The lesson runs from 17:00 to 18:00. At 16:50 it is ten minutes away, at 17:00 it is already
  // live because the start counts as part of the lesson, and at 18:01 it is over.
  const struct {
    QTime at;
    const char* label;
    bool live;
  } ticks[] = {{QTime(16, 50), "Starts in 10 minutes", false},
               {QTime(17, 0), "Live now", true},
               {QTime(18, 1), "Ended", false}};
  for (const auto& t : ticks) {
    (void)screen.list()->rebuildAt(QDateTime(kTodayNow.date(), t.at));
    // Comes before the uses of card below: if the list had made a new card, the old pointer could
    // be dangling, and the assertion ends the test before it is followed.
    ASSERT_EQ(screen.list()->cards().front(), card) << "the card lives on";
    EXPECT_EQ(card->liveSection()->label(), QString::fromUtf8(t.label));
    EXPECT_EQ(card->isLiveAt(card->now()), t.live);
  }
}

/// The page over a real sessions repository, for the status writes.
class TodaySessionsScreenWriteTest : public testing::SessionsFixture {
protected:
  // Reads repository when called, so a screen created after the repository is replaced gets a bloc
  // over the new one.
  std::unique_ptr<SessionsBloc> makeBloc() {
    SessionsRepository& repo = *repository;
    SessionsBloc::Dependencies deps;
    deps.getSessionsByDate = std::make_shared<GetSessionsByDate>(repo);
    deps.getStudentSessions = std::make_shared<GetStudentSessions>(repo);
    deps.addSession = std::make_shared<AddSession>(repo);
    deps.updateSessionStatus = std::make_shared<UpdateSessionStatus>(repo);
    deps.updateSession = std::make_shared<UpdateSessionUseCase>(repo);
    deps.conflicts = std::make_shared<ConflictDetector>(
        ConflictDetector::Dependencies{.db = &c(), .teacherId = [] { return QStringLiteral("1"); }});
    deps.ensureMaterialized = [](const QDateTime&, const QDateTime&) {};
    return std::make_unique<SessionsBloc>(std::move(deps));
  }
  // Reads the table itself, so the check sees what was stored and not what the screen or the bloc
  // believes.
  QString storedStatus(const QString& id) {
    return testing::rowsOf(c(), u"SELECT status FROM sessions WHERE id = '"_s + id + u"'"_s).value(0);
  }
};

TEST_F(TodaySessionsScreenWriteTest, AFailedWriteIsShownAndAWrittenPostponementOffersTheMakeup) {
  testing::useSessionsLanguage("en");
  const QDateTime start(kTodayNow.date(), QTime(17, 0));
  // The stored row and the lesson shown on the screen must share the id "L", since the status
  // write looks for the row by it.
  addLesson({u"L"_s, start, std::nullopt, u"s1"_s});
  auto today = std::make_shared<FakeTodaySessionsCubit>();
  TodaySessionsScreen::Dependencies deps = fakeTodayDeps(today);
  deps.makeBloc = [this] { return makeBloc(); };
  QStringList pushed;
  deps.push = [&](const QString& to, std::any) { pushed << to; };
  TodaySessionsScreen screen(std::move(deps));
  screen.resize(700, 600);
  screen.show();
  Session lesson = todayLesson(u"L"_s, 17, 0);
  today->set({std::nullopt, std::vector<Session>{lesson}, false, std::nullopt});

  // Under this member's context the write does not go through: the notice is an error and the row
  // stays "scheduled".
  gate->setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                   {WorkspacePermission::manageSessions}));
  screen.changeStatus(lesson, SessionStatus::kPostponed);
  // Read straight after changeStatus with no turn of the event loop, so the notice has to be up by
  // the time the call returns.
  AppSnackBarNotice* notice = AppSnackBarHost::of(&screen).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type(), SnackBarType::error);
  EXPECT_FALSE(notice->hasAction()) << "no make-up for a lesson still scheduled";
  EXPECT_EQ(storedStatus(u"L"_s), u"scheduled"_s);

  // A new session service without a member context lets the same change through. The repository
  // was given a pointer to the old service, so it is rebuilt, and a second screen is made to get a
  // bloc over it.
  gate = std::make_unique<WorkspaceSessionService>();
  repository = makeRepository(gate.get());
  TodaySessionsScreen::Dependencies again = fakeTodayDeps(today);
  again.makeBloc = [this] { return makeBloc(); };
  again.push = [&](const QString& to, std::any) { pushed << to; };
  TodaySessionsScreen fresh(std::move(again));
  fresh.resize(700, 600);
  fresh.show();
  fresh.changeStatus(lesson, SessionStatus::kPostponed);
  EXPECT_EQ(storedStatus(u"L"_s), u"postponed"_s);
  notice = AppSnackBarHost::of(&fresh).current();
  ASSERT_NE(notice, nullptr);
  // The make-up is offered once the postponement is stored, as the row checked above shows.
  EXPECT_EQ(notice->actionLabel(), u"Schedule a makeup session"_s);
}

// ---- screenshots ------------------------------------------------------------

std::vector<Session> screenshotLessons() {
  // One card of each look at 16:30: an attended lesson that ended at 15:00, a group lesson live
  // until 17:30, a make-up without a duration and a postponed emergency lesson.
  Session ended = todayLesson(u"e"_s, 14, 0);
  ended.status = SessionStatus::kAttended;
  Session live = todayLesson(u"l"_s, 16, 0, 90);
  live.groupId = u"g1"_s;
  // Clearing the student leaves the lesson to its group alone. With the quiet environment's three
  // attended lessons and the target of 8, the card has a billing cycle to show.
  live.studentId.reset();
  live.billingType = u"specific_sessions"_s;
  live.billingCycleTargetSessions = 8;
  Session makeup = todayLesson(u"m"_s, 18, 0, std::nullopt);
  makeup.sessionType = SessionType::makeup;
  makeup.studentId = u"s2"_s;
  Session emergency = todayLesson(u"u"_s, 19, 30, 45);
  emergency.sessionType = SessionType::emergency;
  emergency.status = SessionStatus::kPostponed;
  return {ended, live, makeup, emergency};
}

// Cards added turn by turn sit where a layout of the whole day puts them, in
// the grid and in the column: one list builds the day in turns, the other
// lays the finished day out again by crossing the grid's width and back.
TEST(ResponsiveSessionListTest, CardsAddedInTurnsSitWhereTheWholeDaysLayoutPutsThem) {
  testing::useSessionsLanguage("en");
  // Four full batches and three cards more, so the last turn is a partial one.
  const int n = 4 * ResponsiveSessionList::kCardsPerTurn + 3;
  std::vector<Session> day;
  // Four lessons an hour from 8:00, so i = 5 starts at 9:15. The hour stays valid while i is below
  // 64; a much larger batch size would need another formula.
  for (int i = 0; i < n; ++i) day.push_back(todayLesson(u"l%1"_s.arg(i), 8 + i / 4, (i % 4) * 15));
  std::optional<bool> gridSeen;
  for (const int width : {1240, 360}) {
    SCOPED_TRACE(width);
    ResponsiveSessionList turns(testing::quietCardEnvironment(kTodayNow), {}, [] { return kTodayNow; });
    ResponsiveSessionList whole(testing::quietCardEnvironment(kTodayNow), {}, [] { return kTodayNow; });
    for (ResponsiveSessionList* list : {&turns, &whole}) {
      list->resize(width, 700);
      list->show();
      list->setSessions(day);
      // Waiting runs the event loop, which the remaining batches need; the limit of two seconds
      // keeps a stuck build from hanging the test.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isBuilding(); }, 2000));
    }
    // Crossing to the other layout and back makes this list place its finished day anew. Without
    // the crossing both lists would have been built in the same way and the comparison would prove
    // nothing.
    const int other = width == 1240 ? 360 : 1240;
    whole.resize(other, 700);
    QCoreApplication::processEvents();
    ASSERT_NE(whole.isGrid(), turns.isGrid());
    whole.resize(width, 700);
    QCoreApplication::processEvents();
    // A second pass lets work that the first one put off to a later turn finish before positions
    // are compared.
    QCoreApplication::processEvents();
    ASSERT_EQ(whole.isGrid(), turns.isGrid());
    // The second width must give the other layout than the first; otherwise the grid or the column
    // would go untested.
    if (gridSeen) { EXPECT_NE(*gridSeen, turns.isGrid()) << "both layouts are covered"; }
    gridSeen = turns.isGrid();
    ASSERT_EQ(turns.cards().size(), whole.cards().size());
    // The sizes were asserted equal above, so one index is valid in both lists. The ids are
    // compared first, to show that the positions belong to the same lesson.
    for (std::size_t i = 0; i < turns.cards().size(); ++i) {
      EXPECT_EQ(turns.cards()[i]->session().id, whole.cards()[i]->session().id);
      EXPECT_EQ(turns.cards()[i]->geometry(), whole.cards()[i]->geometry()) << turns.cards()[i]->session().id.toStdString();
    }
  }
}

// A long day: the first screen of cards at once, the rest a batch per
// event-loop turn, in the lessons' order; a list set meanwhile takes over,
// keeping the cards it still lists.
TEST(ResponsiveSessionListTest, ALongDayShowsItsFirstCardsAtOnceAndTheRestFollowInOrder) {
  testing::useSessionsLanguage("en");
  // The first batch, two more full ones and a last turn of two cards.
  const int n = 3 * ResponsiveSessionList::kCardsPerTurn + 2;
  std::vector<Session> day;
  for (int i = 0; i < n; ++i) day.push_back(todayLesson(u"l%1"_s.arg(i), 8 + i / 4, (i % 4) * 15));
  ResponsiveSessionList list(testing::quietCardEnvironment(kTodayNow), {}, [] { return kTodayNow; });
  list.resize(900, 700);
  list.show();
  // While the list is building, cards() holds just the cards whose turn has come, so these ids
  // show how far the build has got.
  auto ids = [&list] {
    QStringList out;
    for (SessionCardWidget* card : list.cards()) out << card->session().id;
    return out;
  };
  auto firstIds = [&day](int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << day[std::size_t(i)].id;
    return out;
  };
  list.setSessions(day);
  // No event has been processed yet, so this first batch was made inside setSessions itself.
  EXPECT_EQ(ids(), firstIds(ResponsiveSessionList::kCardsPerTurn));
  EXPECT_TRUE(list.isBuilding());
  // A single pass must add exactly one batch, which brings the count to twice kCardsPerTurn.
  QCoreApplication::processEvents();
  EXPECT_EQ(ids(), firstIds(2 * ResponsiveSessionList::kCardsPerTurn));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isBuilding(); }, 2000));
  EXPECT_EQ(ids(), firstIds(n));
  QCoreApplication::processEvents();  // a laid-out card shows on the next turn
  for (SessionCardWidget* card : list.cards()) EXPECT_TRUE(card->isVisible()) << card->session().id.toStdString();

  // Cards of lessons still listed live on: those before the turn's last
  // new card show at once, those after it wait hidden for their turn; a
  // lesson gone takes its card with it.
  QPointer<SessionCardWidget> kept = list.cardOf(u"l%1"_s.arg(n - 1));
  // QPointer turns null when its widget is destroyed, so a deleted card can be noticed without
  // touching freed memory.
  QPointer<SessionCardWidget> gone = list.cardOf(u"l0"_s);
  std::vector<Session> next(day.begin() + 1, day.end());
  std::vector<Session> fresh;
  // One new card more than a batch holds, so the build cannot finish in its first turn and the
  // lessons behind the new ones have to wait.
  for (int i = 0; i <= ResponsiveSessionList::kCardsPerTurn; ++i) fresh.push_back(todayLesson(u"new%1"_s.arg(i), 9, i));
  // The new lessons go after "l5", which starts at 9:15, though "new0" starts at 9:00. The list is
  // thus expected to follow the order it is given and not to sort by time.
  next.insert(next.begin() + 5, fresh.begin(), fresh.end());
  list.setSessions(next);
  // Checked before the event loop turns, so the card has to be deleted within setSessions and not
  // later.
  EXPECT_TRUE(gone.isNull());
  ASSERT_TRUE(kept);
  EXPECT_EQ(list.cardOf(kept->session().id), nullptr) << "a kept card waits for its turn";
  EXPECT_TRUE(kept->isHidden());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isBuilding(); }, 2000));
  // The same widget as before, put back in its place and not built anew.
  EXPECT_EQ(list.cardOf(u"l%1"_s.arg(n - 1)), kept.data());
  QCoreApplication::processEvents();
  EXPECT_TRUE(kept->isVisible());
  QStringList expected;
  for (const Session& s : next) expected << s.id;
  EXPECT_EQ(ids(), expected);

  // A short day is shown whole at once.
  list.setSessions({todayLesson(u"a"_s, 9, 0), todayLesson(u"b"_s, 10, 0)});
  EXPECT_FALSE(list.isBuilding());
  EXPECT_EQ(ids(), (QStringList{u"a"_s, u"b"_s}));
}

TEST(TodaySessionsScreenTest, ScreenshotsInBothLanguagesAndThemes) {
  // Two languages and two themes with five pictures each make 20 files, such as
  // "sessions_today_skeleton_ar_light.png" for the first.
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useSessionsLanguage(lang, dark);
      auto today = std::make_shared<FakeTodaySessionsCubit>();
      TodaySessionsScreen screen(fakeTodayDeps(today));
      // Has to come before the first state is set, since the skeleton gives way once lessons
      // arrive.
      ASSERT_TRUE(testing::renderToPng(screen, testing::sessionsShot(u"today_skeleton"_s, lang, dark), QSize(900, 640)));
      today->set({std::nullopt, std::vector<Session>{}, false, std::nullopt});
      ASSERT_TRUE(testing::renderToPng(screen, testing::sessionsShot(u"today_empty"_s, lang, dark), QSize(900, 640)));
      today->set({std::nullopt, screenshotLessons(), false, std::nullopt});
      testing::processEvents();
      // At a width of 560 the list is a column, and at 1240 below it is a grid, so one state
      // serves both pictures.
      ASSERT_TRUE(testing::renderToPng(screen, testing::sessionsShot(u"today_list"_s, lang, dark), QSize(560, 900)));
      ASSERT_TRUE(testing::renderToPng(screen, testing::sessionsShot(u"today_grid"_s, lang, dark), QSize(1240, 760)));

      QWidget sheetHost;
      // The host owns the sheet as its child and deletes it at the end of each round.
      auto* sheet = new SessionStatusSheet(SessionStatus::kPostponed, {}, &sheetHost);
      (void)sheet;
      auto* column = new QVBoxLayout(&sheetHost);
      column->addWidget(sheet);
      ASSERT_TRUE(testing::renderToPng(sheetHost, testing::sessionsShot(u"status_sheet"_s, lang, dark), QSize(420, 430)));
    }
  }
}

class RosterOfTest final : public UseCase<std::vector<Student>, NoParams> {
public:
  // Hands out a copy, so a change to students reaches the cubit at the next loadStudents and not
  // before.
  Result<std::vector<Student>> call(const NoParams&) override { return students; }
  std::vector<Student> students;
};

Student rosterStudent(const QString& id, const QString& name) {
  Student s;
  s.id = id;
  s.name = name;
  return s;
}

// The cards' name lookups answer as a scan of the loaded roster would,
// through every reload: renamed, moved, added, removed and unknown ids.
TEST(ResponsiveSessionListTest, CardLookupsAnswerFromTheRosterAsItIsNow) {
  auto roster = std::make_shared<RosterOfTest>();
  StudentsCubit::Dependencies deps;
  deps.getAllStudents = roster;
  auto students = std::make_shared<StudentsCubit>(std::move(deps));
  // Declared before env, which is given its address, so that it outlives the lookups.
  QWidget host;
  const SessionCardEnvironment env =
      ResponsiveSessionList::sharedHolderEnvironment({}, students, nullptr, {}, &host, {});
  // Calling an empty std::function would throw, so the lookup is checked before nameOf uses it.
  ASSERT_TRUE(env.student);
  const auto nameOf = [&](const QString& id) {
    const std::optional<Student> s = env.student(id);
    return s ? s->name : u"(none)"_s;
  };
  EXPECT_EQ(nameOf(u"s1"_s), u"(none)"_s);  // nothing loaded yet

  // A roster to load and the names expected after it; expected lists just the ids worth asking
  // about in that step.
  struct Step {
    std::vector<Student> roster;
    std::vector<std::pair<QString, QString>> expected;
  };
  // The steps run in order over one cubit and one environment, so each tests the change from the
  // roster before it. Two reloads keep the size at three, which would expose a lookup that
  // refreshes just when the count changes. In the third, "s4" takes the place of "s2", so "s2"
  // must no longer be found.
  const std::vector<Step> steps = {
      {{rosterStudent(u"s1"_s, u"Amal"_s), rosterStudent(u"s2"_s, u"Badr"_s), rosterStudent(u"s3"_s, u"Carim"_s)},
       {{u"s1"_s, u"Amal"_s}, {u"s3"_s, u"Carim"_s}, {u"s9"_s, u"(none)"_s}, {QString(), u"(none)"_s}}},
      // Same size, other order and a new name.
      {{rosterStudent(u"s3"_s, u"Carim"_s), rosterStudent(u"s2"_s, u"Badr Ali"_s), rosterStudent(u"s1"_s, u"Amal"_s)},
       {{u"s2"_s, u"Badr Ali"_s}, {u"s1"_s, u"Amal"_s}, {u"s3"_s, u"Carim"_s}}},
      // Same size, one student replaced by another.
      {{rosterStudent(u"s3"_s, u"Carim"_s), rosterStudent(u"s4"_s, u"Dina"_s), rosterStudent(u"s1"_s, u"Amal"_s)},
       {{u"s4"_s, u"Dina"_s}, {u"s2"_s, u"(none)"_s}}},
      {{rosterStudent(u"s5"_s, u"Eman"_s)}, {{u"s5"_s, u"Eman"_s}, {u"s1"_s, u"(none)"_s}, {u"s4"_s, u"(none)"_s}}},
      {{}, {{u"s5"_s, u"(none)"_s}}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    roster->students = steps[i].roster;
    // The names are asked for right after this call, so the new roster has to be in place when it
    // returns.
    students->loadStudents();
    for (const auto& [id, name] : steps[i].expected) EXPECT_EQ(nameOf(id), name) << "step " << i << ", id " << id.toStdString();
  }
  students->close();
}

}  // namespace
}  // namespace quorvi
