// A group's lessons by month over a real account file, with the schedule
// engine's materialisation held in the test's hands so month changes can
// overlap.
#include "features/groups/presentation/bloc/group_sessions_cubit.h"

#include "core/database/daos/group_session_attendance_dao.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <QCoreApplication>
#include <QPromise>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using quorvi::testing::at;

// Builds the cubit over seeded December lessons with a fake materialisation step. That step
// answers from a queue of held promises if there are any, else fails once if failNext is set, else
// reports the number in inserted at once.
class GroupSessionsCubitTest : public testing::LessonFixture {
protected:
  void SetUp() override {
    // The base fixture comes first, since the group and lessons below are written through it.
    LessonFixture::SetUp();
    addGroup(u"g"_s, at(2024, 1, 1));
    addLesson({u"L1"_s, at(2024, 12, 3, 10, 0), u"g"_s});
    addLesson({u"L2"_s, at(2024, 12, 5, 10, 0), u"g"_s, std::nullopt, u"postponed"_s});
    addLesson({u"M2"_s, at(2024, 12, 6, 10, 0), u"g"_s, std::nullopt, u"scheduled"_s});
    // Makes M2 the make-up for the postponed L2; the cubit finds the pair through
    // origin_session_id.
    c().execute("UPDATE sessions SET session_type = 'makeup', origin_session_id = 'L2' WHERE id = 'M2'");
    addAttendance(u"L1"_s, u"s1"_s);
    addAttendance(u"L1"_s, u"s2"_s, false, u"absent"_s);
    clock.set(at(2024, 12, 10, 12, 0));
    cubit = std::make_unique<GroupSessionsCubit>(GroupSessionsCubit::Dependencies{
        .sessions = &sessions(),
        .attendance = &c().dao<GroupSessionAttendanceDao>(),
        .ensureMaterialized =
            [this](const QString& groupId, const QDateTime& from, const QDateTime& to) {
              // Logs the start with its time but the end as a date, so a test can see that the
              // range begins at midnight and reaches the last day of the month.
              asked << groupId + u':' + from.toString(u"yyyy-MM-dd HH:mm"_s) + u'-' + to.toString(u"yyyy-MM-dd"_s);
              // Held promises are taken in the order of hold(), one per call, and leave failNext
              // untouched.
              if (!held.empty()) {
                auto promise = held.front();
                held.pop_front();
                return promise->future();
              }
              if (failNext) {
                failNext = false;
                // The failure travels inside the future and is not thrown from the call, so the
                // cubit has to handle it when the result arrives.
                return QtFuture::makeExceptionalFuture<int>(std::make_exception_ptr(std::runtime_error("engine down")));
              }
              return QtFuture::makeReadyFuture(inserted);
            },
        .clock = clock.fn()});
    subscription = cubit->listen([this](const GroupSessionsState& state) { emitted.push_back(state); });
  }
  /// A materialisation the test finishes itself.
  std::shared_ptr<QPromise<int>> hold() {
    // Shared between the queue and the test, because a QPromise cannot be copied and destroying it
    // unfinished would cancel its future.
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    held.push_back(promise);
    return promise;
  }
  static void pump() {
    // Several passes, because handling one event can post another, as when a finished future
    // triggers a continuation.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // Throws if the state is loading or an error, so call it where a loaded state is expected.
  const GroupSessionsLoaded& loaded() const { return std::get<GroupSessionsLoaded>(cubit->state()); }
  static QDateTime month(int y, int m) { return QDate(y, m, 1).startOfDay(); }

  // Months start at local midnight, so the zone is fixed. As a member it is in place before SetUp
  // runs and is restored after the cubit is gone.
  testing::ScopedTimeZone cairo{"Africa/Cairo"};
  // Declared before the subscription, so that on destruction the subscription goes first.
  std::unique_ptr<GroupSessionsCubit> cubit;
  Subscription subscription;
  std::vector<GroupSessionsState> emitted;
  QStringList asked;
  std::deque<std::shared_ptr<QPromise<int>>> held;
  int inserted = 0;
  bool failNext = false;
};

TEST_F(GroupSessionsCubitTest, LoadsTheCurrentMonthWithCountsAndMakeUps) {
  cubit->loadSessions(u"g"_s);
  pump();
  // Loading and then loaded: the subscription does not deliver the initial state.
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<GroupSessionsLoading>(emitted[0]));
  EXPECT_EQ(asked, (QStringList{u"g:2024-12-01 00:00-2024-12-31"_s}));
  EXPECT_EQ(loaded().month, month(2024, 12));
  EXPECT_EQ(testing::LessonFixture::idsOf(loaded().sessions), (QStringList{u"L1"_s, u"L2"_s, u"M2"_s}));
  // One present and one absent mark on L1. L2 has no marks and is missing from the map altogether,
  // so readers must not expect a row of zeros.
  EXPECT_EQ(loaded().attendanceSummaries.value(u"L1"_s), (AttendanceSessionSummary{1, 1, 0, 0, 0}));
  EXPECT_FALSE(loaded().attendanceSummaries.contains(u"L2"_s));
  // Keyed by the lesson being replaced, not by the make-up.
  EXPECT_EQ(loaded().makeupsByOrigin.value(u"L2"_s).id, u"M2"_s);
}

TEST_F(GroupSessionsCubitTest, DecemberPlusOneIsJanuaryAndJanuaryMinusOneIsDecember) {
  cubit->loadSessions(u"g"_s);
  pump();
  cubit->changeMonth(1);
  pump();
  EXPECT_EQ(loaded().month, month(2025, 1));
  cubit->changeMonth(-1);
  pump();
  cubit->changeMonth(-1);
  pump();
  EXPECT_EQ(loaded().month, month(2024, 11));
  // A fresh cubit with the clock in January, so that the step back over the year's end starts from
  // the first month loaded. It has no listener; the test reads its state directly.
  clock.set(at(2025, 1, 15, 9, 0));
  emitted.clear();
  cubit = std::make_unique<GroupSessionsCubit>(GroupSessionsCubit::Dependencies{
      .sessions = &sessions(),
      .attendance = &c().dao<GroupSessionAttendanceDao>(),
      .ensureMaterialized = [](const QString&, const QDateTime&, const QDateTime&) { return QtFuture::makeReadyFuture(0); },
      .clock = clock.fn()});
  cubit->loadSessions(u"g"_s);
  pump();
  cubit->changeMonth(-1);
  pump();
  EXPECT_EQ(loaded().month, month(2024, 12));
}

TEST_F(GroupSessionsCubitTest, AMonthWithoutNewLessonsReusesTheListWithoutReading) {
  cubit->loadSessions(u"g"_s);
  pump();
  const GroupSessionsLoaded before = loaded();
  // Added behind the cubit's back and dated in the month about to be shown, so it would appear if
  // the list were read again.
  addLesson({u"L9"_s, at(2024, 11, 20, 10, 0), u"g"_s});
  cubit->changeMonth(-1);
  pump();
  // Whole states are compared: nothing but the month may differ.
  EXPECT_EQ(loaded(), before.copyWith(month(2024, 11)));
  // Inserted lessons: the list is read again.
  inserted = 1;
  cubit->changeMonth(1);
  pump();
  EXPECT_EQ(loaded().month, month(2024, 12));
  // L1, L2, M2 and now L9. The November lesson counts although December is shown, so the list is
  // not cut down to the month.
  EXPECT_EQ(loaded().sessions.size(), 4u);
  // A month change shows no loading state.
  EXPECT_EQ(std::ranges::count_if(emitted, [](const GroupSessionsState& s) {
              return std::holds_alternative<GroupSessionsLoading>(s);
            }),
            1);
}

TEST_F(GroupSessionsCubitTest, OnlyTheLatestOfOverlappingMonthChangesEmits) {
  cubit->loadSessions(u"g"_s);
  pump();
  emitted.clear();
  // The second finishes first; the first, finishing later, is dropped.
  auto first = hold();
  auto second = hold();
  // Both changes are asked for before either has an answer; the first call takes the first
  // promise, the second call the second.
  cubit->changeMonth(1);
  cubit->changeMonth(1);
  second->addResult(0);
  second->finish();
  pump();
  // An outdated request must not turn the screen into an error either, so it is finished with an
  // exception here.
  first->setException(std::make_exception_ptr(std::runtime_error("late failure")));
  first->finish();
  pump();
  ASSERT_EQ(emitted.size(), 1u);
  // Both went from the same base month.
  EXPECT_EQ(std::get<GroupSessionsLoaded>(emitted[0]).month, month(2025, 1));

  // The first finishes first: it is dropped all the same.
  emitted.clear();
  auto third = hold();
  auto fourth = hold();
  cubit->changeMonth(1);
  // From January, the dropped request was for February and this one is for December, which tells
  // the two apart in the result.
  cubit->changeMonth(-1);
  third->addResult(0);
  third->finish();
  pump();
  EXPECT_TRUE(emitted.empty());
  fourth->addResult(0);
  fourth->finish();
  pump();
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_EQ(std::get<GroupSessionsLoaded>(emitted[0]).month, month(2024, 12));
}

TEST_F(GroupSessionsCubitTest, AFailureShowsItsTextAndRetryGoesBackToTheCurrentMonth) {
  // Nothing is loaded yet, so there is no month to move from and the call is ignored.
  cubit->changeMonth(1);
  pump();
  EXPECT_TRUE(emitted.empty());
  cubit->loadSessions(u"g"_s);
  pump();
  cubit->changeMonth(-2);
  pump();
  ASSERT_EQ(loaded().month, month(2024, 10));
  failNext = true;
  // Fails on the way from October to September.
  cubit->changeMonth(-1);
  pump();
  ASSERT_TRUE(std::holds_alternative<GroupSessionsError>(cubit->state()));
  EXPECT_EQ(std::get<GroupSessionsError>(cubit->state()).message, u"فشل تحميل الحصص: engine down"_s);
  // In the error state a month change does nothing; loading again is the way out.
  cubit->changeMonth(1);
  pump();
  EXPECT_TRUE(std::holds_alternative<GroupSessionsError>(cubit->state()));
  cubit->loadSessions(u"g"_s);
  pump();
  // After an error the month comes from the clock: December, neither October nor September.
  EXPECT_EQ(loaded().month, month(2024, 12));
  // A reload keeps the month on show.
  cubit->changeMonth(1);
  pump();
  cubit->loadSessions(u"g"_s);
  pump();
  EXPECT_EQ(loaded().month, month(2025, 1));
}

TEST_F(GroupSessionsCubitTest, AFailedFirstLoadIsAnError) {
  // No month has been loaded before this failure, so the error cannot lean on an earlier loaded
  // state.
  failNext = true;
  cubit->loadSessions(u"g"_s);
  pump();
  ASSERT_TRUE(std::holds_alternative<GroupSessionsError>(cubit->state()));
  EXPECT_TRUE(std::get<GroupSessionsError>(cubit->state()).message.startsWith(u"فشل تحميل الحصص: "_s));
}

}  // namespace
}  // namespace quorvi
