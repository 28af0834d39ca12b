/*
 * Checks the query behind the inquiry sheet's group names against a database opened from the
 * schema fixture, with rows inserted by the test itself.
 */
#include "features/students/presentation/widgets/inquiry/student_inquiry_bottom_sheet.h"

#include "schema_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

class StudentInquiryServicesTest : public testing::SchemaFixture {};

TEST_F(StudentInquiryServicesTest, GroupNamesAreReadByIdAloneWithTheIdsBound) {
  auto db = open();
  DatabaseConnection& c = db->connection();
  c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Math A')");
  c.execute("INSERT INTO student_groups (id, teacher_id, name, is_deleted) VALUES ('g2', '1', 'Old group', 1)");
  c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g3', '1', 'Not asked')");

  auto names = StudentInquiryServices::groupNamesIn(c, {"g2", "g1", "missing"});
  ASSERT_TRUE(names.has_value());
  // Sorted before comparing, so the test relies on no row order from the query. The group marked
  // deleted is still named, and the unknown id is skipped without an error.
  QStringList sorted = *names;
  sorted.sort();
  EXPECT_EQ(sorted, (QStringList{"Math A", "Old group"}));

  // An id is a value, never part of the statement.
  names = StudentInquiryServices::groupNamesIn(c, {"x') OR 1=1 --"});
  ASSERT_TRUE(names.has_value());
  EXPECT_TRUE(names->isEmpty());
  // No ids is a success with an empty list, not a failure.
  EXPECT_EQ(StudentInquiryServices::groupNamesIn(c, {}), Result<QStringList>(QStringList()));
}

}  // namespace
}  // namespace quorvi
