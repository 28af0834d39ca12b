// The lesson window of the student pages: last month, this month and next
// month around the clock, local midnights, across years and on a Cairo day
// whose midnight does not exist.
#include "features/private_students/domain/private_student_lesson_period.h"

#include "features/sessions/domain/session.h"

#include "lesson_views_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

TEST(PrivateStudentLessonPeriodTest, TheWindowCoversLastThisAndNextMonth) {
  struct Case {
    const char* name;
    const char* zone;
    QDate today;
    QTime time;
    QDate start, end;
  };
  const Case cases[] = {
      {"15 January rolls back into December", "UTC", {2025, 1, 15}, {10, 0}, {2024, 12, 1}, {2025, 3, 1}},
      {"November rolls on into January", "UTC", {2025, 11, 10}, {9, 0}, {2025, 10, 1}, {2026, 1, 1}},
      {"23:30 on a month's last day is still that month", "Africa/Cairo", {2025, 3, 31}, {23, 30}, {2025, 2, 1},
       {2025, 5, 1}},
      // Cairo's clocks jump from 00:00 to 01:00 on 25 April 2025.
      {"a Cairo day without a midnight", "Africa/Cairo", {2025, 4, 25}, {1, 30}, {2025, 3, 1}, {2025, 6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::LessonViewsTimeZone zone(c.zone);
    const LessonWindow window = PrivateStudentLessonPeriod::workspaceWindow(QDateTime(c.today, c.time));
    EXPECT_EQ(window.start, c.start.startOfDay());
    EXPECT_EQ(window.end, c.end.startOfDay());
    EXPECT_EQ(window.start.time(), QTime(0, 0));
    EXPECT_EQ(window.end.time(), QTime(0, 0));
    // The load event carries the same bounds and the defaults every caller uses.
    const LoadSessionsByStudent event = PrivateStudentLessonPeriod::loadEvent(u"s1"_s, false, true, c.today);
    EXPECT_EQ(event.studentId, u"s1"_s);
    EXPECT_FALSE(event.includeGroupSessions);
    EXPECT_TRUE(event.includeIndividualSessions);
    EXPECT_EQ(event.from, window.start);
    EXPECT_EQ(event.to, window.end);
  }
}

TEST(PrivateStudentLessonPeriodTest, ALessonBelongsToTheMonthOfItsLocalDay) {
  testing::LessonViewsTimeZone zone("Africa/Cairo");
  Session late = testing::viewLesson(u"l"_s, testing::lessonAt(2025, 3, 31, 23, 30));
  EXPECT_TRUE(PrivateStudentLessonPeriod::inMonth(late, QDate(2025, 3, 17)));
  EXPECT_FALSE(PrivateStudentLessonPeriod::inMonth(late, QDate(2025, 4, 1)));
  EXPECT_FALSE(PrivateStudentLessonPeriod::inMonth(late, QDate(2024, 3, 1)));
  // The first instant of the DST day is 01:00, in April.
  Session first = testing::viewLesson(u"f"_s, QDate(2025, 4, 25).startOfDay());
  EXPECT_EQ(first.scheduledAt.time(), QTime(1, 0));
  EXPECT_TRUE(PrivateStudentLessonPeriod::inMonth(first, QDate(2025, 4, 1)));
  // A lesson at the start of the window's first day is inside it, one at its end is not.
  const LessonWindow window = PrivateStudentLessonPeriod::workspaceWindow(testing::lessonAt(2025, 4, 25, 12));
  EXPECT_TRUE(window.start <= QDate(2025, 3, 1).startOfDay() && QDate(2025, 3, 1).startOfDay() < window.end);
  EXPECT_FALSE(QDate(2025, 6, 1).startOfDay() < window.end);
}

}  // namespace
}  // namespace quorvi
