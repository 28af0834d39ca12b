// The account scope's students sync service: one object per scope, built on
// first use over the scope's own database and services.
#include "core/di/service_locator.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/students/data/workspace_student_sync_service_impl.h"

#include "account_scope_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(RegisterUserDependenciesTest, GivesEachAccountOneStudentSyncServiceBuiltOnFirstUse) {
  testing::OpenedAccountScope scope(QStringLiteral("u1"));
  EXPECT_FALSE(sl().isBuilt<WorkspaceStudentSyncService>());
  WorkspaceStudentSyncService& service = sl().get<WorkspaceStudentSyncService>();
  EXPECT_EQ(&sl().get<WorkspaceStudentSyncService>(), &service);
  auto* impl = dynamic_cast<WorkspaceStudentSyncServiceImpl*>(&service);
  ASSERT_NE(impl, nullptr);
  EXPECT_FALSE(impl->engine().pushesConditionally());
  // Outside a workspace with nothing queued a run asks the backend nothing.
  testing::awaitValue(impl->sync());
}

}  // namespace
}  // namespace quorvi
