// The two groups sync adapters on their own: how pulled times are read and
// which pulled rows they refuse.
#include "features/groups/data/group_member_workspace_adapter.h"
#include "features/groups/data/student_group_workspace_adapter.h"

#include "../../core/database/daos/ledger_fixture.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::rowsOf;

// The settings file lives in `dir` of the base fixture, which is built before this member and
// destroyed after it.
class StudentGroupWorkspaceAdapterTest : public testing::LedgerFixture {
protected:
  // A complete row that the adapter accepts, so a test changes one field and knows what caused the
  // outcome. `created_at` is 12:00 at +02:00 and `updated_at` is 10:00 at +00:00: the same second,
  // written with different offsets and fractions.
  static RemoteRow pulledGroup() {
    return RemoteRow{{"id", "r1"},           {"workspace_id", "ws-1"},  {"name", "Remote"},
                     {"group_type", "center"}, {"is_active", true},       {"is_deleted", false},
                     {"deleted_at", nullptr},  {"created_at", "2026-03-01T12:00:00.123456+02:00"},
                     {"updated_at", "2026-03-01T10:00:00.000001+00:00"}, {"updated_by", nullptr}};
  }

  QSettings settings{dir.filePath(u"settings.ini"_s), QSettings::IniFormat};
};

TEST_F(StudentGroupWorkspaceAdapterTest, ReadsPulledTimesWithAnyFractionAndOffset) {
  StudentGroupWorkspaceAdapter adapter(c(), settings);
  RemoteRow row = pulledGroup();
  // Adds the third spelling, `Z` with no fraction. It is midnight on 2 March, 14 hours after the
  // other two: 1772359200 + 50400 = 1772409600.
  row["deleted_at"] = "2026-03-02T00:00:00Z";
  adapter.applyRemoteRow(row);
  // 10:00 UTC for both; the fraction of a second is not kept.
  EXPECT_EQ(rowsOf(c(), u"SELECT created_at, updated_at, deleted_at FROM student_groups WHERE id = 'r1'"_s),
            QStringList{u"1772359200|1772359200|1772409600"_s});
}

TEST_F(StudentGroupWorkspaceAdapterTest, RefusesAPulledRowWithoutARequiredFieldAndWritesNothing) {
  StudentGroupWorkspaceAdapter adapter(c(), settings);
  // Null means that the field is missing from the row. The other values are present but have the
  // wrong type or cannot be read as a time.
  const std::pair<const char*, RemoteRow> cases[] = {
      {"id", nullptr},          {"name", nullptr},         {"workspace_id", nullptr},
      {"created_at", nullptr},  {"updated_at", nullptr},   {"updated_at", "yesterday"},
      {"deleted_at", "soon"},   {"group_type", 5},         {"is_active", "yes"},
  };
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(std::string(key) + "=" + value.dump());
    RemoteRow row = pulledGroup();
    // Erasing the key, rather than storing null in it, makes the field truly absent.
    if (value.is_null()) row.erase(key);
    else row[key] = value;
    EXPECT_THROW(adapter.applyRemoteRow(row), std::invalid_argument);
  }
  // Checked once after the loop, so a row left behind by one of the refused cases fails here.
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM student_groups WHERE id = 'r1'"_s).isEmpty());
}

class GroupMemberWorkspaceAdapterTest : public testing::LedgerFixture {};

TEST_F(GroupMemberWorkspaceAdapterTest, RefusesAPulledRowWithoutARequiredFieldAndWritesNothing) {
  GroupMemberWorkspaceAdapter adapter(c());
  const RemoteRow complete{{"id", "m1"},         {"workspace_id", "ws-1"},
                           {"group_id", "g1"},   {"student_id", "s1"},
                           {"joined_at", "2024-01-01T10:00:00Z"}, {"left_at", nullptr}};
  for (const char* key : {"id", "group_id", "student_id", "joined_at"}) {
    SCOPED_TRACE(key);
    RemoteRow row = complete;
    row.erase(key);
    EXPECT_THROW(adapter.applyRemoteRow(row), std::invalid_argument);
  }
  // `left_at` may be null, as the accepted row below shows, but a value that is present must be a
  // readable time.
  RemoteRow badLeave = complete;
  badLeave["left_at"] = "15/03/2024";
  EXPECT_THROW(adapter.applyRemoteRow(badLeave), std::invalid_argument);
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM group_members"_s).isEmpty());

  // The unaltered row is accepted, so the refusals above came from the altered field. 2024-01-01
  // 10:00 UTC is 1704103200, the null leave time reads back as ∅, and a pulled row is stored as
  // already synced.
  adapter.applyRemoteRow(complete);
  EXPECT_EQ(rowsOf(c(), u"SELECT id, joined_at, left_at, is_synced FROM group_members"_s),
            QStringList{u"m1|1704103200|∅|1"_s});
}

TEST_F(GroupMemberWorkspaceAdapterTest, AMembershipTakesItsGroupsWorkspace) {
  GroupMemberWorkspaceAdapter adapter(c());
  c().execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES ('m1', 'g1', 's1', 0)");
  // The membership row names no workspace. The record takes it from group g1, which has none until
  // the update below.
  EXPECT_EQ(adapter.readLocal(u"m1"_s)->workspaceId, std::nullopt);
  c().execute("UPDATE student_groups SET workspace_id = 'ws-1' WHERE id = 'g1'");
  const auto record = adapter.readLocal(u"m1"_s);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(adapter.workspaceIdOf(*record), u"ws-1"_s);
  // An unknown id gives an empty result and does not throw.
  EXPECT_EQ(adapter.readLocal(u"missing"_s), std::nullopt);
}

}  // namespace
}  // namespace quorvi
