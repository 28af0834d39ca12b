// The lesson history: one year at a time, back without limit and forward up
// to this year, newest month first with the lesson counts in both
// languages, an empty year, a failed year with Retry, and the turn of the
// year at midnight.
#include "features/private_students/presentation/widgets/lessons/student_lesson_history_screen.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"
#include "features/private_students/presentation/widgets/lessons/lesson_row.h"

#include "lesson_views_test_support.h"
#include "private_screens_test_support.h"
#include "test_support.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Reads are held: each request is logged in order and stays open until the test answers or fails
// it by its index. This lets a test look at the screen between question and answer, and answer
// late or out of order.
class StudentLessonHistoryScreenTest : public ::testing::Test {
protected:
  void SetUp() override { testing::usePrivateScreenLook({true, false}); }
  void TearDown() override { testing::usePrivateScreenLook({}); }

  // The callbacks capture the fixture, so the screen must not outlive it. The language here
  // dresses the screen only; a test in Arabic also has to switch the general look first.
  std::unique_ptr<StudentLessonHistoryScreen> open(bool english = true) {
    StudentLessonHistoryScreen::Dependencies deps;
    deps.readLessons = reads.read();
    deps.now = clock.fn();
    deps.back = [this] { ++backs; };
    auto screen = std::make_unique<StudentLessonHistoryScreen>(
        testing::viewStudent(), false, QHash<QString, QString>{},
        [this](QWidget*, const Session& lesson) { opened << lesson.id; }, deps);
    testing::PrivateScreenLook{english, false}.dress(*screen);
    screen->resize(900, 1200);
    return screen;
  }
  // The months are built after the answer has come in, so headings and lists are complete only
  // once this returns. A timeout ends this helper and marks the test as failed, but the test
  // itself runs on.
  static void finishBuilding(StudentLessonHistoryScreen& screen) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isBuilding(); }, 3000));
  }
  static QStringList ids(const LessonDayList* list) {
    QStringList out;
    for (const LessonRow* row : list->rows()) out << row->lesson().id;
    return out;
  }

  // Makes 2026 "this year", the last one the screen may step to.
  testing::FixedClock clock{testing::lessonAt(2026, 5, 10, 12)};
  testing::HeldLessonReads reads;
  QStringList opened;
  int backs = 0;
};

TEST_F(StudentLessonHistoryScreenTest, StepsBackThroughTheYearsAndForwardUpToThisOne) {
  auto screen = open();
  EXPECT_EQ(screen->titleText(), u"Lesson history · Laila Hassan"_s);
  EXPECT_EQ(screen->year(), 2026);
  // Opening the screen asks for the current year at once, without a click.
  ASSERT_EQ(reads.calls.size(), 1u);
  // Refers into the log, so it is used only before the next click adds another request.
  const GetStudentSessionsParams& p = reads.calls[0].params;
  EXPECT_TRUE(p.includeIndividualSessions);
  EXPECT_FALSE(p.includeGroupSessions);
  // From 00:00 on 1 January to 00:00 on the next 1 January.
  EXPECT_EQ(p.from, QDate(2026, 1, 1).startOfDay());
  EXPECT_EQ(p.to, QDate(2027, 1, 1).startOfDay());
  EXPECT_TRUE(screen->yearBar()->previousButton()->isEnabled());
  EXPECT_FALSE(screen->yearBar()->nextButton()->isEnabled());
  reads.answer(0, {});
  EXPECT_EQ(screen->emptyText(), u"No lessons in 2026"_s);
  EXPECT_TRUE(screen->monthHeadings().isEmpty());

  screen->yearBar()->previousButton()->click();
  EXPECT_EQ(screen->year(), 2025);
  EXPECT_EQ(screen->yearText(), u"2025"_s);
  EXPECT_TRUE(screen->yearBar()->nextButton()->isEnabled());
  ASSERT_EQ(reads.calls.size(), 2u);
  EXPECT_EQ(reads.calls[1].params.from, QDate(2025, 1, 1).startOfDay());
  // Back to this year: from the cache, no read; and no further.
  screen->yearBar()->nextButton()->click();
  EXPECT_EQ(screen->year(), 2026);
  EXPECT_EQ(reads.calls.size(), 2u);
  EXPECT_EQ(screen->emptyText(), u"No lessons in 2026"_s);
  // Calls the method directly, because a click on a disabled button does nothing and would not
  // test the limit itself.
  screen->changeYear(1);
  EXPECT_EQ(screen->year(), 2026);

  // 2025's late answer lands under 2025.
  reads.answer(1, {testing::viewLesson(u"x"_s, testing::lessonAt(2025, 6, 1))});
  // The answer is filed under the year it was asked for, while the screen stays on 2026 and keeps
  // its text.
  EXPECT_TRUE(screen->isLoaded(2025));
  EXPECT_EQ(screen->emptyText(), u"No lessons in 2026"_s);
}

TEST_F(StudentLessonHistoryScreenTest, MonthsRunNewestFirstAndDaysAndLessonsLatestFirst) {
  auto screen = open();
  screen->changeYear(-1);
  // Both years are waiting at this point: index 0 is 2026 from opening, index 1 is 2025 from the
  // step back.
  reads.answer(0, {});
  reads.answer(1, {testing::viewLesson(u"m1"_s, testing::lessonAt(2025, 3, 4, 9)),
                   testing::viewLesson(u"m2"_s, testing::lessonAt(2025, 3, 4, 18)),
                   testing::viewLesson(u"m3"_s, testing::lessonAt(2025, 3, 20, 9)),
                   testing::viewLesson(u"n1"_s, testing::lessonAt(2025, 11, 2, 9)),
                   testing::viewLesson(u"d1"_s, testing::lessonAt(2025, 12, 31, 23, 59))});
  finishBuilding(*screen);
  EXPECT_EQ(screen->monthHeadings(), (QStringList{u"December 2025 · 1 lesson"_s, u"November 2025 · 1 lesson"_s,
                                                  u"March 2025 · 3 lessons"_s}));
  const QList<LessonDayList*> lists = screen->dayLists();
  ASSERT_EQ(lists.size(), 3);
  // The third list is March. The lessons arrived oldest first and must come out reversed, also
  // within the 4th, where 18:00 goes before 9:00.
  EXPECT_EQ(ids(lists[2]), (QStringList{u"m3"_s, u"m2"_s, u"m1"_s}));
  // Two lessons on the 4th share one day entry.
  EXPECT_EQ(lists[2]->days(), (QList<QDate>{{2025, 3, 20}, {2025, 3, 4}}));

  // A tap runs the action handed over, with the lesson.
  lists[1]->show();
  QTest::mouseClick(lists[1]->rows()[0], Qt::LeftButton);
  EXPECT_EQ(opened, QStringList{u"n1"_s});
}

TEST_F(StudentLessonHistoryScreenTest, AFailedYearOffersRetryWhichReadsAgainPastTheCache) {
  auto screen = open();
  reads.fail(0);
  ASSERT_NE(screen->retryButton(), nullptr);
  EXPECT_TRUE(screen->hasFailed(2026));
  screen->retryButton()->click();
  // Retry clears the failure at once, before the new answer is there.
  EXPECT_FALSE(screen->hasFailed(2026));
  ASSERT_EQ(reads.calls.size(), 2u);
  // The retry is a request of its own, so the answer goes to index 1; index 0 was used up by the
  // failure.
  reads.answer(1, {testing::viewLesson(u"a"_s, testing::lessonAt(2026, 2, 3))});
  finishBuilding(*screen);
  EXPECT_EQ(screen->monthHeadings(), QStringList{u"February 2026 · 1 lesson"_s});
  // A forced load reads a cached year again; a plain one does not.
  screen->load(2026);
  EXPECT_EQ(reads.calls.size(), 2u);
  screen->load(2026, true);
  EXPECT_EQ(reads.calls.size(), 3u);
  // Closing drops an answer still under way.
  screen.reset();
  // The screen is already destroyed here, so the answer must be dropped without touching it.
  reads.answer(2, {});
}

TEST_F(StudentLessonHistoryScreenTest, CountsUseTheArabicFormsAndTheYearTurnsAtMidnight) {
  // Arabic has words of its own for none, one and two, a plural for 3 to 10 and a singular form
  // from 11. Larger numbers go by their last two digits: 103 ends in 03 and takes the plural
  // again, 100 does not.
  const struct {
    int count;
    const char16_t* arabic;
    const char16_t* english;
  } counts[] = {{0, u"لا حصص", u"No lessons"}, {1, u"حصة واحدة", u"1 lesson"},  {2, u"حصتان", u"2 lessons"},
                {3, u"٣ حصص", u"3 lessons"},  {10, u"١٠ حصص", u"10 lessons"}, {11, u"١١ حصة", u"11 lessons"},
                {100, u"١٠٠ حصة", u"100 lessons"}, {103, u"١٠٣ حصص", u"103 lessons"}};
  for (const auto& c : counts) {
    EXPECT_EQ(StudentLessonHistoryScreen::lessonsCountText(c.count, false), QString::fromUtf16(c.arabic));
    EXPECT_EQ(StudentLessonHistoryScreen::lessonsCountText(c.count, true), QString::fromUtf16(c.english));
  }
  // Each month appears once, as its first day: the lessons of 1 and 15 January give a single
  // entry. One minute separates the other two, yet they fall into different months and years.
  EXPECT_EQ(StudentLessonHistoryScreen::monthsNewestFirst(
                {testing::viewLesson(u"old"_s, testing::lessonAt(2025, 12, 31, 23, 59)),
                 testing::viewLesson(u"new"_s, testing::lessonAt(2026, 1, 1, 0, 0)),
                 testing::viewLesson(u"mid"_s, testing::lessonAt(2026, 1, 15))}),
            (QList<QDate>{{2026, 1, 1}, {2025, 12, 1}}));

  // In Arabic: eleven lessons in a month, the year in Eastern digits.
  testing::usePrivateScreenLook({false, false});
  auto screen = open(false);
  std::vector<Session> eleven;
  for (int i = 0; i < 11; ++i) eleven.push_back(testing::viewLesson(u"l%1"_s.arg(i), testing::lessonAt(2026, 1, 1 + i)));
  reads.answer(0, eleven);
  finishBuilding(*screen);
  ASSERT_EQ(screen->monthHeadings().size(), 1);
  // Only the ending is compared, so the test doesn't depend on how the month name is written. The
  // Arabic heading separates with a bullet, the English one with a middle dot.
  EXPECT_TRUE(screen->monthHeadings()[0].endsWith(u" • ١١ حصة"_s)) << screen->monthHeadings()[0].toStdString();
  EXPECT_EQ(screen->yearText(), u"٢٠٢٦"_s);
}

TEST_F(StudentLessonHistoryScreenTest, Screenshots) {
  std::vector<Session> year;
  for (int month = 1; month <= 5; ++month)
    for (int day : {3, 10, 17}) {
      // May stops at the 10th, the day of the fixed clock, which leaves 4 × 3 + 2 = 14 lessons.
      if (month == 5 && day > 10) continue;
      Session s = testing::viewLesson(u"l%1-%2"_s.arg(month).arg(day), testing::lessonAt(2026, month, day, 17),
                                      day == 10 ? u"absent"_s : u"attended"_s);
      if (day == 3) s.performanceScore = 4;
      year.push_back(s);
    }
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    // Each look opens a new screen; without clearing, index 0 would still be the request of the
    // screen before.
    reads.calls.clear();
    auto screen = open(look.english);
    reads.answer(0, year);
    finishBuilding(*screen);
    EXPECT_TRUE(testing::renderToPng(
        *screen, testing::screenshotPath(u"lesson_history_"_s + look.suffix() + u".png"_s), QSize(1000, 1300)));
  });
}

}  // namespace
}  // namespace quorvi
