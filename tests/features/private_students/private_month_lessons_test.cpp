// The month loader of the lesson views: the window's months from the host
// list, other months read once and kept, failures with Retry, reads that
// overlap, a reloaded host list and a page left open into a new month.
#include "features/private_students/presentation/widgets/lessons/private_month_lessons.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"
#include "features/private_students/presentation/widgets/lessons/lesson_row.h"
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"
#include "features/sessions/domain/session_use_cases.h"

#include "account_scope_test_support.h"
#include "lesson_views_test_support.h"
#include "test_support.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// What the loader last built: lessons, loading, or a failure with its retry.
struct MonthBuilds {
  std::optional<QList<Session>> lessons;
  bool loading = false;
  std::function<void()> retry;
  int builds = 0;
  PrivateMonthLessons::Builder builder() {
    return [this](const std::optional<QList<Session>>& shown) {
      ++builds;
      retry = nullptr;
      loading = !shown;
      lessons = shown;
    };
  }
  PrivateMonthLessons::ErrorBuilder errorBuilder() {
    return [this](std::function<void()> again) {
      ++builds;
      loading = false;
      lessons.reset();
      retry = std::move(again);
    };
  }
  [[nodiscard]] QStringList ids() const {
    QStringList out;
    if (lessons)
      for (const Session& s : *lessons) out << s.id;
    return out;
  }
};

QList<Session> monthLessonsHostList() {
  return {testing::viewLesson(u"dec"_s, testing::lessonAt(2024, 12, 20)),
          testing::viewLesson(u"jan1"_s, testing::lessonAt(2025, 1, 5)),
          testing::viewLesson(u"jan2"_s, testing::lessonAt(2025, 1, 31, 23, 30)),
          testing::viewLesson(u"feb"_s, testing::lessonAt(2025, 2, 1, 0, 0))};
}

PrivateMonthLessons::Inputs monthLessonsInputs(QDate month, QList<Session> lessons) {
  PrivateMonthLessons::Inputs in;
  in.studentId = u"s1"_s;
  in.month = month;
  in.lessons = std::move(lessons);
  return in;
}

TEST(PrivateMonthLessonsTest, TheWindowComesFromTheHostAndOtherMonthsAreReadOnceAndKept) {
  testing::FixedClock clock(testing::lessonAt(2025, 1, 15));
  testing::HeldLessonReads reads;
  MonthBuilds shown;
  const QList<Session> host = monthLessonsHostList();
  PrivateMonthLessons loader(monthLessonsInputs(QDate(2025, 1, 9), host), reads.read(), clock.fn(),
                             shown.builder(), shown.errorBuilder());
  loader.build();
  // January from the host list, in its order; 23:30 on the 31st is January.
  EXPECT_EQ(shown.ids(), (QStringList{u"jan1"_s, u"jan2"_s}));
  EXPECT_TRUE(reads.calls.empty());
  // December and February are in the window too; November and March are not.
  EXPECT_TRUE(loader.inWindow(QDate(2024, 12, 1)));
  EXPECT_TRUE(loader.inWindow(QDate(2025, 2, 28)));
  EXPECT_FALSE(loader.inWindow(QDate(2024, 11, 30)));
  EXPECT_FALSE(loader.inWindow(QDate(2025, 3, 1)));

  loader.setInputs(monthLessonsInputs(QDate(2024, 11, 3), host));
  ASSERT_EQ(reads.calls.size(), 1u);
  const GetStudentSessionsParams& p = reads.calls[0].params;
  EXPECT_EQ(p.studentId, u"s1"_s);
  EXPECT_TRUE(p.includeIndividualSessions);
  EXPECT_FALSE(p.includeGroupSessions);
  EXPECT_EQ(p.from, QDate(2024, 11, 1).startOfDay());
  EXPECT_EQ(p.to, QDate(2024, 12, 1).startOfDay());
  EXPECT_TRUE(shown.loading);
  EXPECT_EQ(loader.running(), QDate(2024, 11, 1));
  reads.answer(0, {testing::viewLesson(u"nov"_s, testing::lessonAt(2024, 11, 12))});
  EXPECT_EQ(shown.ids(), QStringList{u"nov"_s});
  EXPECT_FALSE(loader.running());

  // Back and forth: no second read of November.
  loader.setInputs(monthLessonsInputs(QDate(2025, 1, 1), host));
  EXPECT_EQ(shown.ids(), (QStringList{u"jan1"_s, u"jan2"_s}));
  loader.setInputs(monthLessonsInputs(QDate(2024, 11, 30), host));
  EXPECT_EQ(shown.ids(), QStringList{u"nov"_s});
  EXPECT_EQ(reads.calls.size(), 1u);
  EXPECT_EQ(loader.readCount(), 1);
}

TEST(PrivateMonthLessonsTest, AFailedMonthShowsItsFailureUntilRetryReadsItAgain) {
  testing::FixedClock clock(testing::lessonAt(2025, 1, 15));
  testing::HeldLessonReads reads;
  MonthBuilds shown;
  const QList<Session> host = monthLessonsHostList();
  PrivateMonthLessons loader(monthLessonsInputs(QDate(2024, 10, 1), host), reads.read(), clock.fn(),
                             shown.builder(), shown.errorBuilder());
  reads.fail(0);
  ASSERT_TRUE(shown.retry);
  EXPECT_TRUE(loader.hasFailed(QDate(2024, 10, 20)));
  // Only that month failed: the window's months still show.
  loader.setInputs(monthLessonsInputs(QDate(2025, 1, 1), host));
  EXPECT_EQ(shown.ids(), (QStringList{u"jan1"_s, u"jan2"_s}));
  // Coming back shows the failure again without reading.
  loader.setInputs(monthLessonsInputs(QDate(2024, 10, 1), host));
  ASSERT_TRUE(shown.retry);
  EXPECT_EQ(reads.calls.size(), 1u);

  // Retry: loading at once, one new read, then the month.
  auto retry = shown.retry;
  retry();
  EXPECT_TRUE(shown.loading);
  EXPECT_FALSE(loader.hasFailed(QDate(2024, 10, 1)));
  ASSERT_EQ(reads.calls.size(), 2u);
  reads.answer(1, {testing::viewLesson(u"oct"_s, testing::lessonAt(2024, 10, 8))});
  EXPECT_EQ(shown.ids(), QStringList{u"oct"_s});

  // Without an error builder a failed month is drawn as an empty list.
  MonthBuilds plain;
  PrivateMonthLessons bare(monthLessonsInputs(QDate(2024, 9, 1), host), reads.read(), clock.fn(), plain.builder());
  reads.fail(2);
  ASSERT_TRUE(plain.lessons.has_value());
  EXPECT_TRUE(plain.lessons->isEmpty());
}

TEST(PrivateMonthLessonsTest, OverlappingReadsLandEachUnderItsMonthAndLateOnesAreDropped) {
  testing::FixedClock clock(testing::lessonAt(2025, 1, 15));
  testing::HeldLessonReads reads;
  MonthBuilds shown;
  const QList<Session> host = monthLessonsHostList();
  PrivateMonthLessons loader(monthLessonsInputs(QDate(2024, 11, 1), host), reads.read(), clock.fn(),
                             shown.builder(), shown.errorBuilder());
  loader.setInputs(monthLessonsInputs(QDate(2024, 10, 1), host));
  ASSERT_EQ(reads.calls.size(), 2u);
  EXPECT_EQ(reads.monthOf(0), QDate(2024, 11, 1));
  EXPECT_EQ(reads.monthOf(1), QDate(2024, 10, 1));
  EXPECT_EQ(loader.running(), QDate(2024, 10, 1));

  // October answers first and shows; November's late answer is kept, not shown.
  reads.answer(1, {testing::viewLesson(u"oct"_s, testing::lessonAt(2024, 10, 8))});
  EXPECT_EQ(shown.ids(), QStringList{u"oct"_s});
  const int builds = shown.builds;
  reads.answer(0, {testing::viewLesson(u"nov"_s, testing::lessonAt(2024, 11, 8))});
  EXPECT_EQ(shown.builds, builds);
  EXPECT_EQ(shown.ids(), QStringList{u"oct"_s});
  EXPECT_TRUE(loader.isCached(QDate(2024, 11, 1)));
  loader.setInputs(monthLessonsInputs(QDate(2024, 11, 1), host));
  EXPECT_EQ(shown.ids(), QStringList{u"nov"_s});
  EXPECT_EQ(reads.calls.size(), 2u);

  // An answer after the loader went changes nothing.
  MonthBuilds gone;
  auto doomed = std::make_unique<PrivateMonthLessons>(monthLessonsInputs(QDate(2024, 8, 1), host), reads.read(),
                                                      clock.fn(), gone.builder(), gone.errorBuilder());
  doomed->build();
  const int before = gone.builds;
  doomed.reset();
  reads.answer(2, {testing::viewLesson(u"aug"_s, testing::lessonAt(2024, 8, 8))});
  EXPECT_EQ(gone.builds, before);
}

TEST(PrivateMonthLessonsTest, ANewHostListEmptiesTheCacheButACopyOfTheSameListDoesNot) {
  testing::FixedClock clock(testing::lessonAt(2025, 1, 15));
  testing::HeldLessonReads reads;
  MonthBuilds shown;
  const QList<Session> host = monthLessonsHostList();
  PrivateMonthLessons loader(monthLessonsInputs(QDate(2024, 11, 1), host), reads.read(), clock.fn(),
                             shown.builder(), shown.errorBuilder());
  reads.answer(0, {testing::viewLesson(u"nov"_s, testing::lessonAt(2024, 11, 8))});

  // The host hands the same list again (a copy shares it): the cache stays.
  const QList<Session> sameList = host;
  loader.setInputs(monthLessonsInputs(QDate(2024, 11, 1), sameList));
  EXPECT_EQ(reads.calls.size(), 1u);
  EXPECT_EQ(shown.ids(), QStringList{u"nov"_s});

  // A reloaded list, equal or not, is a new list: November is read again.
  QList<Session> reloaded;
  for (const Session& s : host) reloaded << s;
  loader.setInputs(monthLessonsInputs(QDate(2024, 11, 1), reloaded));
  ASSERT_EQ(reads.calls.size(), 2u);
  EXPECT_TRUE(shown.loading);
  EXPECT_FALSE(loader.isCached(QDate(2024, 11, 1)));
}

// The bounds the host's list was loaded for decide, not the clock: a list
// loaded in January (December to February) does not hold March, so when
// the clock has moved into February, March is read on demand.
TEST(PrivateMonthLessonsTest, APageLeftOpenIntoANewMonthReadsItsNewNextMonth) {
  testing::FixedClock clock(testing::lessonAt(2025, 1, 20));
  testing::HeldLessonReads reads;
  MonthBuilds withBounds;
  MonthBuilds clockOnly;
  const QList<Session> host = monthLessonsHostList();
  PrivateMonthLessons::Inputs bounded = monthLessonsInputs(QDate(2025, 1, 1), host);
  bounded.window = PrivateStudentLessonPeriod::workspaceWindow(clock.now());
  PrivateMonthLessons loader(bounded, reads.read(), clock.fn(), withBounds.builder(), withBounds.errorBuilder());
  PrivateMonthLessons unbounded(monthLessonsInputs(QDate(2025, 1, 1), host), reads.read(), clock.fn(),
                                clockOnly.builder(), clockOnly.errorBuilder());
  EXPECT_TRUE(reads.calls.empty());

  clock.set(testing::lessonAt(2025, 2, 2));
  bounded.month = QDate(2025, 3, 1);
  loader.setInputs(bounded);
  ASSERT_EQ(reads.calls.size(), 1u);
  EXPECT_EQ(reads.monthOf(0), QDate(2025, 3, 1));
  reads.answer(0, {testing::viewLesson(u"mar"_s, testing::lessonAt(2025, 3, 4))});
  EXPECT_EQ(withBounds.ids(), QStringList{u"mar"_s});
  // December is still the host list's, though the clock's window left it.
  bounded.month = QDate(2024, 12, 1);
  loader.setInputs(bounded);
  EXPECT_EQ(withBounds.ids(), QStringList{u"dec"_s});
  EXPECT_EQ(reads.calls.size(), 1u);

  // Without bounds the clock's window claims March for the host list.
  unbounded.setInputs(monthLessonsInputs(QDate(2025, 3, 1), host));
  EXPECT_EQ(reads.calls.size(), 1u);
  ASSERT_TRUE(clockOnly.lessons.has_value());
  EXPECT_TRUE(clockOnly.lessons->isEmpty());
}

// The same over an opened account: the page's list read for January's
// window, the clock moved to February, March shown from the database.
TEST(PrivateMonthLessonsTest, TheMonthViewReadsTheNewNextMonthFromTheAccount) {
  testing::OpenedAccountScope scope(u"month-lessons-teacher"_s);
  DatabaseConnection& db = sl().get<AppDatabase>().connection();
  db.execute("INSERT INTO students (id, teacher_id, name, enrollment_type, currency) "
             "VALUES ('s1', '1', 'Laila Hassan', 'individual', 'EGP')");
  const auto addLesson = [&](const char* id, const QDateTime& at) {
    db.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, duration_minutes, status, currency) "
               "VALUES (?, '1', 's1', ?, 60, 'attended', 'EGP')",
               {QString::fromLatin1(id), at});
  };
  addLesson("jan", testing::lessonAt(2025, 1, 7));
  addLesson("mar", testing::lessonAt(2025, 3, 4, 17));

  testing::FixedClock clock(testing::lessonAt(2025, 1, 20));
  const LoadSessionsByStudent load = PrivateStudentLessonPeriod::loadEvent(u"s1"_s, false, true, clock.now().date());
  auto hostRead = sl().get<GetStudentSessions>().call(
      GetStudentSessionsParams{load.studentId, true, false, load.from, load.to});
  ASSERT_TRUE(hostRead.has_value());
  const QList<Session> host(hostRead->begin(), hostRead->end());
  ASSERT_EQ(host.size(), 1);

  StudentPeriodLessonsView::Dependencies deps = StudentPeriodLessonsView::Dependencies::fromContainer();
  deps.now = clock.fn();
  StudentPeriodLessonsView::Options options;
  options.lessonsWindow = LessonWindow{*load.from, *load.to};
  StudentPeriodLessonsView view(testing::viewStudent(), host, options, deps);
  view.resize(600, 900);
  ASSERT_NE(view.dayList(), nullptr);
  EXPECT_EQ(view.dayList()->rows().size(), 1);

  clock.set(testing::lessonAt(2025, 2, 2));
  view.select(QDate(2025, 3, 1));
  EXPECT_TRUE(view.isLoadingMonth());
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.dayList() != nullptr; }, 3000));
  EXPECT_TRUE(view.messageText().isEmpty());
  ASSERT_EQ(view.dayList()->rows().size(), 1);
  EXPECT_EQ(view.dayList()->rows()[0]->lesson().id, u"mar"_s);
}

}  // namespace
}  // namespace quorvi
