#include "features/groups/data/groups_repository_impl.h"

#include "features/workspace/domain/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

class GroupsRepositoryImplTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    c().execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES ('s3', '1', 'Gone', 1)");
    c().execute("INSERT INTO teachers (id, name) VALUES ('2', 'Other')");
    c().execute("INSERT INTO student_groups (id, teacher_id, name, is_deleted) VALUES ('g3', '1', 'Deleted', 1), "
                "('g4', '2', 'Other teacher', 0)");
    // s1 twice (counts once), s3 deleted, s2 left: g1 has one live member.
    c().execute("INSERT INTO group_members (id, group_id, student_id, joined_at, left_at) VALUES "
                "('m1', 'g1', 's1', 10, NULL), ('m2', 'g1', 's1', 20, NULL), ('m3', 'g1', 's3', 10, NULL), "
                "('m4', 'g1', 's2', 10, 100), ('m5', 'g2', 's2', 10, NULL)");
    repository = std::make_unique<GroupsRepositoryImpl>(
        GroupsRepositoryImpl::Dependencies{.database = &c(), .session = &session});
  }

  WorkspaceSessionService session;
  std::unique_ptr<GroupsRepositoryImpl> repository;
};

TEST_F(GroupsRepositoryImplTest, ReadsCountLiveDistinctStudents) {
  const auto groups = repository->getGroups(QStringLiteral("1"));
  ASSERT_TRUE(groups.has_value());
  ASSERT_EQ(groups->size(), 2u);
  EXPECT_EQ((*groups)[0].id, QStringLiteral("g1"));
  EXPECT_EQ((*groups)[0].studentCount, 1);
  EXPECT_EQ((*groups)[1].studentCount, 1);

  const auto deleted = repository->getGroupById(QStringLiteral("g3"));
  ASSERT_TRUE(deleted.has_value());
  EXPECT_EQ(deleted->name, QStringLiteral("Deleted"));

  const auto missing = repository->getGroupById(QStringLiteral("nope"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_TRUE(missing.error().message().startsWith(QStringLiteral("Failed to fetch group: ")));
}

TEST_F(GroupsRepositoryImplTest, ViewingGroupsFailsClosed) {
  struct Case {
    const char* label;
    std::optional<WorkspaceContext> context;
    bool allowed;
  };
  const Case cases[] = {
      {"teacher alone", std::nullopt, true},
      {"owner", testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active), true},
      {"assistant with the right",
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {WorkspacePermission::viewGroups}),
       true},
      {"assistant without it",
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {WorkspacePermission::viewStudents}),
       false},
      {"disabled assistant",
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::disabled, {WorkspacePermission::viewGroups}),
       false},
  };
  for (const Case& c : cases) {
    session.setCurrentContext(c.context);
    const auto groups = repository->getGroups(QStringLiteral("1"));
    ASSERT_TRUE(groups.has_value()) << c.label;
    EXPECT_EQ(groups->size(), c.allowed ? 2u : 0u) << c.label;
    const auto one = repository->getGroupById(QStringLiteral("g1"));
    EXPECT_EQ(one.has_value(), c.allowed) << c.label;
    if (!c.allowed) {
      EXPECT_EQ(one.error(), WorkspacePermissionFailure::instance()) << c.label;
    }
  }
}

}  // namespace
}  // namespace quorvi
