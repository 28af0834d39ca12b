#pragma once

// An account scope opened over the local stand-in backend in a temporary
// documents folder, for tests of what the scope registers; closed again,
// with the platform services removed, when it goes.
#include "core/di/injection_container.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"

// The peer's header declares the wait's default limit: it comes first.
#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"

#include <QSettings>

namespace quorvi::testing {

class OpenedAccountScope {
public:
  explicit OpenedAccountScope(const QString& uid) {
    PlatformServices services;
    services.backend = std::make_shared<HostedBackend>();
    installPlatformServices(services);
    hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    initDependencies(settings_);
    awaitValue(initializeUserScope(uid));
  }
  ~OpenedAccountScope() {
    awaitValue(resetDependencies());
    installPlatformServices({});
  }
  OpenedAccountScope(const OpenedAccountScope&) = delete;
  OpenedAccountScope& operator=(const OpenedAccountScope&) = delete;

private:
  TempDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  QSettings settings_{dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
};

}  // namespace quorvi::testing
