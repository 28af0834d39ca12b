// The account scope's groups sync service: one object per scope, built on
// first use over the scope's own database and services.
#include "core/di/service_locator.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/groups/data/workspace_groups_sync_service_impl.h"

#include "account_scope_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(RegisterUserDependenciesTest, GivesEachAccountOneGroupsSyncServiceBuiltOnFirstUse) {
  testing::OpenedAccountScope scope(QStringLiteral("u1"));
  EXPECT_FALSE(sl().isBuilt<WorkspaceGroupsSyncService>());
  WorkspaceGroupsSyncService& service = sl().get<WorkspaceGroupsSyncService>();
  EXPECT_EQ(&sl().get<WorkspaceGroupsSyncService>(), &service);
  auto* impl = dynamic_cast<WorkspaceGroupsSyncServiceImpl*>(&service);
  ASSERT_NE(impl, nullptr);
  EXPECT_FALSE(impl->groupsEngine().pushesConditionally());
  EXPECT_FALSE(impl->membersEngine().pushesConditionally());
  // Outside a workspace with nothing queued a run asks the backend nothing.
  testing::awaitValue(impl->sync());
}

}  // namespace
}  // namespace quorvi
