/*
 * Checks how attendance texts are counted and turned into two percentages: the attendance rate
 * over all recognised marks, and the commitment rate over those that are not excused.
 */
#include "core/policies/attendance_status_values.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(AttendanceStatusValuesTest, DidAttend) {
  EXPECT_TRUE(AttendanceStatusValues::didAttend(u"attended"));
  EXPECT_TRUE(AttendanceStatusValues::didAttend(u"late"));
  for (const char16_t* s : {u"absent", u"excused", u"Attended", u"", u"scheduled"}) {
    EXPECT_FALSE(AttendanceStatusValues::didAttend(s));
  }
}

TEST(AttendanceStatusValuesTest, SummarizeAndCommitmentRate) {
  const QList<QString> mixed = {"attended", "late", "absent", "excused", "unknown"};
  // The text unknown is not counted, so the total is 4, and attended plus late make 2 of 4, or 50.
  EXPECT_EQ(AttendanceStatusValues::summarize(mixed), (AttendanceSummary{1, 1, 1, 1, 4, 50.0}));
  // Excused leaves the divisor here, which gives 2 of 3.
  EXPECT_DOUBLE_EQ(AttendanceStatusValues::commitmentRate(mixed), 200.0 / 3.0);

  EXPECT_EQ(AttendanceStatusValues::summarize({}), AttendanceSummary{});
  EXPECT_EQ(AttendanceStatusValues::summarize({"present", "ATTENDED", ""}), AttendanceSummary{});
  EXPECT_DOUBLE_EQ(AttendanceStatusValues::commitmentRate({}), 0.0);
  // Excused marks alone leave nothing to divide by, and the rate is then 0.
  EXPECT_DOUBLE_EQ(AttendanceStatusValues::commitmentRate({"excused", "excused"}), 0.0);

  // An excused absence changes the attendance rate but not the commitment rate.
  const QList<QString> withExcuse = {"attended", "attended", "absent", "excused"};
  EXPECT_DOUBLE_EQ(AttendanceStatusValues::summarize(withExcuse).rate, 50.0);
  EXPECT_DOUBLE_EQ(AttendanceStatusValues::commitmentRate(withExcuse),
                   AttendanceStatusValues::commitmentRate({"attended", "attended", "absent"}));
}

}  // namespace
}  // namespace quorvi
