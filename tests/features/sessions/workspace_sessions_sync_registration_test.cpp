// The account scope's lesson sync service: one object per scope, built on
// first use, and the one the schedule writers are given.
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"

#include "../../core/di/di_fixture.h"
#include "backend_peer.h"
#include "future_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

class WorkspaceSessionsSyncRegistrationTest : public testing::DiFixture {
protected:
  void SetUp() override {
    PlatformServices services;
    services.backend = std::make_shared<HostedBackend>();
    installPlatformServices(services);
    hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    DiFixture::SetUp();
  }
  void TearDown() override {
    DiFixture::TearDown();
    installPlatformServices({});
  }
};

TEST_F(WorkspaceSessionsSyncRegistrationTest, GivesEachAccountOneServiceBuiltOnFirstUse) {
  open(QStringLiteral("u1"));
  EXPECT_FALSE(sl().isBuilt<WorkspaceSessionsSyncService>());
  // The schedule engine asks for it: built then, and only once.
  (void)sl().get<ScheduleEngine>();
  EXPECT_TRUE(sl().isBuilt<WorkspaceSessionsSyncService>());
  WorkspaceSessionsSyncService& service = sl().get<WorkspaceSessionsSyncService>();
  EXPECT_EQ(&sl().get<WorkspaceSessionsSyncService>(), &service);
  auto* impl = dynamic_cast<WorkspaceSessionsSyncServiceImpl*>(&service);
  ASSERT_NE(impl, nullptr);
  // Outside a workspace with nothing queued a run asks the backend nothing.
  testing::awaitValue(impl->sync());
  // Schedules, lessons, rosters, attendance and follow-ups; lessons,
  // attendance and follow-ups are pushed against the server's revision.
  ASSERT_EQ(impl->engines().size(), 5u);
  EXPECT_FALSE(impl->engines()[0]->pushesConditionally());
  EXPECT_TRUE(impl->engines()[1]->pushesConditionally());
  EXPECT_FALSE(impl->engines()[2]->pushesConditionally());
  EXPECT_TRUE(impl->engines()[3]->pushesConditionally());
  EXPECT_TRUE(impl->engines()[4]->pushesConditionally());
}

TEST_F(WorkspaceSessionsSyncRegistrationTest, AWriterBeforeTheBackendIsUpGetsTheServiceAndARequestFailsQuietly) {
  installPlatformServices({});
  open(QStringLiteral("u1"));
  // The schedule writers take the service before any backend exists.
  (void)sl().get<ScheduleEngine>();
  WorkspaceSessionsSyncService& service = sl().get<WorkspaceSessionsSyncService>();
  service.syncNow();
  auto& impl = dynamic_cast<WorkspaceSessionsSyncServiceImpl&>(service);
  EXPECT_NE(testing::awaitFailure(impl.sync()), nullptr);
  EXPECT_TRUE(impl.engines().empty());
}

}  // namespace
}  // namespace quorvi
