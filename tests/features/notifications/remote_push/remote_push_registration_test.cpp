#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "features/notifications/remote_push/remote_push_service.h"

#include "account_scope_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The post-sign-in steps and sign-out reach remote push through the open
// account scope; on the desktop both finish at once.
TEST(StartRemotePushTest, IsTheScopesRemotePushStepAndFinishesAtOnce) {
  EXPECT_TRUE(testing::waitForFuture(unregisterRemotePushOfOpenAccount()));
  testing::OpenedAccountScope scope(QStringLiteral("uid-push"));
  MaintenanceRemotePush& step = sl().get<MaintenanceRemotePush>();
  EXPECT_EQ(&step, static_cast<MaintenanceRemotePush*>(&sl().get<StartRemotePush>()));
  const QFuture<void> started = step.start();
  ASSERT_TRUE(testing::waitForFuture(started));
  EXPECT_FALSE(futureError(started));
  EXPECT_FALSE(sl().get<RemotePushService>().isSettingUp());
  EXPECT_EQ(sl().get<RemotePushService>().subscriptionCount(), 0);
  EXPECT_TRUE(testing::waitForFuture(unregisterRemotePushOfOpenAccount()));
}

}  // namespace
}  // namespace quorvi
