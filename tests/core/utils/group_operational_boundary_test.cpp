/*
 * Checks which dates count for a group, and for one student in it, by calendar day rather than by
 * instant. A group's dates open on its start day. A student's run from the later of that day and
 * the join day up to, but not including, the leave day. Several cases use hours that would give
 * the opposite answer if instants were compared.
 */
#include "core/utils/group_operational_boundary.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

QDateTime at(int month, int day, int hour = 12, int minute = 0) {
  return QDateTime(QDate(2024, month, day), QTime(hour, minute));
}

TEST(GroupOperationalBoundaryTest, AllowsStudentDateTable) {
  const QDateTime groupStart = at(3, 10, 18);
  const QDateTime joined = at(3, 1, 9);  // joined before the group started
  const QDateTime lateJoin = at(3, 20, 20);
  const QDateTime left = at(4, 5, 8);
  struct Case {
    const char* what;
    QDateTime date;
    QDateTime joinedAt;
    std::optional<QDateTime> leftAt;
    bool expected;
  };
  // Leaving at 08:00 on 5 April closes that whole day: 07:00 is refused although it is earlier,
  // while 23:59 on 4 April is still allowed.
  const Case cases[] = {
      {"before the group's start, after joining", at(3, 5), joined, std::nullopt, false},
      {"group's start day, early hour", at(3, 10, 0, 1), joined, std::nullopt, true},
      {"join day", at(3, 20, 6), lateJoin, std::nullopt, true},
      {"day before joining", at(3, 19, 23, 59), lateJoin, std::nullopt, false},
      {"day before the leave day", at(4, 4, 23, 59), joined, left, true},
      {"leave day, before leaving", at(4, 5, 7), joined, left, false},
      {"after leaving", at(4, 6), joined, left, false},
      {"long after, no leave date", at(12, 31), joined, std::nullopt, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroupOperationalBoundary::allowsStudentDate(c.date, groupStart, c.joinedAt, c.leftAt),
              c.expected)
        << c.what;
  }
}

TEST(GroupOperationalBoundaryTest, GroupDateAndEffectiveStarts) {
  const QDateTime groupStart = at(3, 10, 18);
  // The group starts at 18:00, yet its day is open from 00:00 to 23:59.
  EXPECT_TRUE(GroupOperationalBoundary::allowsGroupDate(at(3, 10, 23, 59), groupStart));
  EXPECT_TRUE(GroupOperationalBoundary::allowsGroupDate(at(3, 10, 0, 0), groupStart));
  EXPECT_FALSE(GroupOperationalBoundary::allowsGroupDate(at(3, 9, 23, 59), groupStart));

  // A range starting before the group is cut to the group's start day.
  EXPECT_EQ(GroupOperationalBoundary::effectiveGroupStart(groupStart, at(3, 1, 15)), at(3, 10, 0));
  // A range that starts after the group keeps its own day, moved back from 15:00 to midnight.
  EXPECT_EQ(GroupOperationalBoundary::effectiveGroupStart(groupStart, at(3, 15, 15)), at(3, 15, 0));
  // The latest of the three days wins, again at midnight: here 20 March beats 10 March and 1
  // March, and below 12 March does.
  EXPECT_EQ(GroupOperationalBoundary::effectiveStudentStart(groupStart, at(3, 20, 9), at(3, 1)),
            at(3, 20, 0));
  EXPECT_EQ(GroupOperationalBoundary::effectiveStudentStart(groupStart, at(2, 1, 9), at(3, 12)),
            at(3, 12, 0));
}

}  // namespace
}  // namespace quorvi
