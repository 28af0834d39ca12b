#pragma once

// A container with its global scope, an account documents folder and a
// settings file in a temporary folder, and short time limits.

#include "core/di/injection_container.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"

#include "di_test_support.h"
#include "test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi::testing {

class DiFixture : public ::testing::Test {
protected:
  using ms = std::chrono::milliseconds;

  void SetUp() override {
    setAccountScopeTimings({ms(100), ms(100), ms(8000), ms(100)});
    settings = std::make_shared<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    initDependencies(*settings);
    // The local backend, as when no backend is configured; the app sets it
    // up before any account opens.
    if (!hostedBackend().isInitialized()) {
      hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    }
    revisionAtStart = accountScopeRevision().value();
  }
  void TearDown() override {
    (void)settle(resetDependencies());
    setAccountScopeTimings({});
  }

  /// How often the account-scope revision rose since the test began.
  [[nodiscard]] int raised() const { return accountScopeRevision().value() - revisionAtStart; }

  void open(const QString& uid) { ASSERT_FALSE(settle(initializeUserScope(uid))) << "opening " << uid.toStdString(); }

  TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
  std::shared_ptr<QSettings> settings;
  int revisionAtStart = 0;
};

}  // namespace quorvi::testing
