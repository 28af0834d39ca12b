// The account scope's students sync service: one object per scope, built on
// first use over the scope's own database and services.
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/students/data/workspace_student_sync_service_impl.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(RegisterUserDependenciesTest, GivesEachAccountOneStudentSyncServiceBuiltOnFirstUse) {
  testing::TempDir dir;
  ScopedDocumentsPath documents(dir.path());
  PlatformServices services;
  services.backend = std::make_shared<HostedBackend>();
  installPlatformServices(services);
  hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
  QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  initDependencies(settings);

  testing::awaitValue(initializeUserScope(QStringLiteral("u1")));
  EXPECT_FALSE(sl().isBuilt<WorkspaceStudentSyncService>());
  WorkspaceStudentSyncService& service = sl().get<WorkspaceStudentSyncService>();
  EXPECT_EQ(&sl().get<WorkspaceStudentSyncService>(), &service);
  auto* impl = dynamic_cast<WorkspaceStudentSyncServiceImpl*>(&service);
  ASSERT_NE(impl, nullptr);
  EXPECT_FALSE(impl->engine().pushesConditionally());
  // Outside a workspace with nothing queued a run asks the backend nothing.
  testing::awaitValue(impl->sync());

  testing::awaitValue(resetDependencies());
  installPlatformServices({});
}

}  // namespace
}  // namespace quorvi
