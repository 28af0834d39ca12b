/*
 * Pins the session statuses for which attendance may be written: four pass and five others are
 * refused, among them late, although didAttend counts late as attending.
 */
#include "core/policies/attendance_write_policy.h"

#include <QString>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(AttendanceWritePolicyTest, CanWriteForSessionStatus) {
  for (const char16_t* s : {u"scheduled", u"attended", u"absent", u"excused"}) {
    EXPECT_TRUE(AttendanceWritePolicy::canWriteForSessionStatus(s)) << QString::fromUtf16(s).toStdString();
  }
  for (const char16_t* s : {u"cancelled", u"postponed", u"late", u"completed", u""}) {
    EXPECT_FALSE(AttendanceWritePolicy::canWriteForSessionStatus(s)) << QString::fromUtf16(s).toStdString();
  }
}

}  // namespace
}  // namespace quorvi
