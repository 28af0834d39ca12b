// The account scope's groups sync service: one object per scope, built on
// first use over the scope's own database and services.
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/groups/data/workspace_groups_sync_service_impl.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(RegisterUserDependenciesTest, GivesEachAccountOneGroupsSyncServiceBuiltOnFirstUse) {
  testing::TempDir dir;
  ScopedDocumentsPath documents(dir.path());
  PlatformServices services;
  services.backend = std::make_shared<HostedBackend>();
  installPlatformServices(services);
  hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
  QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  initDependencies(settings);

  testing::awaitValue(initializeUserScope(QStringLiteral("u1")));
  EXPECT_FALSE(sl().isBuilt<WorkspaceGroupsSyncService>());
  WorkspaceGroupsSyncService& service = sl().get<WorkspaceGroupsSyncService>();
  EXPECT_EQ(&sl().get<WorkspaceGroupsSyncService>(), &service);
  auto* impl = dynamic_cast<WorkspaceGroupsSyncServiceImpl*>(&service);
  ASSERT_NE(impl, nullptr);
  EXPECT_FALSE(impl->groupsEngine().pushesConditionally());
  EXPECT_FALSE(impl->membersEngine().pushesConditionally());
  // Outside a workspace with nothing queued a run asks the backend nothing.
  testing::awaitValue(impl->sync());

  testing::awaitValue(resetDependencies());
  installPlatformServices({});
}

}  // namespace
}  // namespace quorvi
