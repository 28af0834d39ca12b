#include "features/schedule/domain/services/recurring_session_conflict_checker.h"

#include "conflict_test_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::at;

class RecurringSessionConflictCheckerTest : public testing::ConflictFixture {
protected:
  RecurringConflictCheckResult check(const QDateTime& from, const std::vector<WeeklyScheduleSlot>& slots,
                                     const QDateTime& to, const std::optional<QString>& teacher = std::nullopt,
                                     const QSet<QString>& excluded = {}) {
    return RecurringSessionConflictChecker(*detector).check(from, slots, to, teacher, excluded);
  }
};

TEST_F(RecurringSessionConflictCheckerTest, OccurrencesOfTheWindow) {
  // Tuesday 12 March 2024 18:00; Tuesday is day 2, Monday day 1.
  const QDateTime from = at(2024, 3, 12, 18);
  const auto occurrences = [&](int day, const char* start, const QDateTime& to) {
    return RecurringSessionConflictChecker::occurrencesOf(from, {day, QString::fromLatin1(start), 60}, to);
  };
  // That day's earlier lesson counts; one exactly at the end is included.
  EXPECT_EQ(occurrences(2, "17:00", at(2024, 3, 26, 17)),
            (std::vector<QDateTime>{at(2024, 3, 12, 17), at(2024, 3, 19, 17), at(2024, 3, 26, 17)}));
  EXPECT_EQ(occurrences(1, "09:30", at(2024, 3, 25)), (std::vector<QDateTime>{at(2024, 3, 18, 9, 30)}));
  EXPECT_TRUE(occurrences(2, "17", at(2024, 4, 30)).empty());
  EXPECT_TRUE(occurrences(2, "17:xx", at(2024, 4, 30)).empty());
  // Across Cairo's move to summer time (26 April 2024, 00:00 to 01:00) the
  // clock time stays.
  EXPECT_EQ(occurrences(5, "17:00", at(2024, 5, 3, 23)),
            (std::vector<QDateTime>{at(2024, 3, 15, 17), at(2024, 3, 22, 17), at(2024, 3, 29, 17),
                                    at(2024, 4, 5, 17), at(2024, 4, 12, 17), at(2024, 4, 19, 17),
                                    at(2024, 4, 26, 17), at(2024, 5, 3, 17)}));
}

TEST_F(RecurringSessionConflictCheckerTest, CountsOccurrencesAndCollectsEveryConflict) {
  // Five Tuesdays 10:00; two of them collide, one of those twice.
  store({QStringLiteral("a"), at(2024, 3, 19, 10, 30)});
  store({QStringLiteral("b"), at(2024, 3, 19, 9, 30)});
  store({QStringLiteral("c"), at(2024, 4, 2, 10)});
  const auto result = check(at(2024, 3, 12, 8), {{2, QStringLiteral("10:00"), 60}}, at(2024, 4, 9, 23));
  EXPECT_EQ(result.occurrencesChecked, 5);
  EXPECT_EQ(result.occurrencesInConflict, 2);
  EXPECT_EQ(idsOf(result.conflicts), (QStringList{"b", "a", "c"}));
  EXPECT_TRUE(result.hasConflicts());

  const auto none = check(at(2024, 3, 12, 8), {{2, QStringLiteral("10"), 60}}, at(2024, 4, 9, 23));
  EXPECT_EQ(none, RecurringConflictCheckResult{});
  EXPECT_FALSE(none.hasConflicts());
}

TEST_F(RecurringSessionConflictCheckerTest, WeeklySlotsCountOnlyWithATeacherAndAfterStoredLessons) {
  addSlot({QStringLiteral("slot"), 2, QStringLiteral("10:00")});
  store({QStringLiteral("stored"), at(2024, 3, 12, 10)});
  const std::vector<WeeklyScheduleSlot> planned{{2, QStringLiteral("10:00"), 60}};
  const QDateTime to = at(2024, 3, 19, 23);

  // The first Tuesday hits both: only the stored lesson is reported; the
  // second hits the slot only.
  const auto withTeacher = check(at(2024, 3, 12), planned, to, QStringLiteral("1"));
  EXPECT_EQ(withTeacher.occurrencesInConflict, 2);
  EXPECT_EQ(idsOf(withTeacher.conflicts), (QStringList{"stored", "slot"}));

  const auto withoutTeacher = check(at(2024, 3, 12), planned, to);
  EXPECT_EQ(idsOf(withoutTeacher.conflicts), QStringList{"stored"});

  // Re-saving the slot with its id excluded meets neither its lessons nor itself.
  c().execute("UPDATE sessions SET recurring_schedule_id = 'slot'");
  const auto resaved = check(at(2024, 3, 12), planned, to, QStringLiteral("1"), {QStringLiteral("slot")});
  EXPECT_EQ(resaved.occurrencesChecked, 2);
  EXPECT_FALSE(resaved.hasConflicts());
}

}  // namespace
}  // namespace quorvi
