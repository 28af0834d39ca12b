/*
 * Checks that DeviceIdentityService creates an identifier once, keeps it in the QSettings it is
 * given and returns the same one later, from another instance too. Each test uses an INI file in
 * its own temporary folder, so ids do not carry over between tests.
 */
#include "core/services/device_identity_service.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QUuid>

namespace quorvi {
namespace {

QString waitFor(QFuture<QString> future) {
  future.waitForFinished();
  return future.result();
}

TEST(DeviceIdentityServiceTest, CreatesOneVersion4IdAndKeepsIt) {
  testing::TempDir dir;
  QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  DeviceIdentityService service(settings);
  const QString first = waitFor(service.getOrCreateDeviceId());
  const QString second = waitFor(service.getOrCreateDeviceId());
  EXPECT_EQ(first, second);
  // A UUID without braces has 32 hex digits and four hyphens.
  EXPECT_EQ(first.size(), 36);
  EXPECT_EQ(QUuid::fromString(first).version(), QUuid::Random);
  EXPECT_EQ(settings.value(QStringLiteral("installation_device_id")).toString(), first);

  // Another instance on the same store (a new account scope) sees the same id.
  QSettings reopened(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  // `settings` is still open; QSettings objects on one file within a process see each other's
  // changes at once.
  DeviceIdentityService again(reopened);
  EXPECT_EQ(waitFor(again.getOrCreateDeviceId()), first);
}

TEST(DeviceIdentityServiceTest, ReplacesAStoredEmptyText) {
  testing::TempDir dir;
  QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  // The key is present, so testing for presence alone would keep this value.
  settings.setValue(QStringLiteral("installation_device_id"), QString());
  DeviceIdentityService service(settings);
  const QString id = waitFor(service.getOrCreateDeviceId());
  EXPECT_EQ(id.size(), 36);
  EXPECT_EQ(settings.value(QStringLiteral("installation_device_id")).toString(), id);
}

TEST(DeviceIdentityServiceTest, AFailingWriteFailsTheCall) {
  testing::TempDir dir;
  // A file where the store's folder should be: nothing can be written.
  QFile blocker(dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QSettings settings(dir.filePath(QStringLiteral("blocker/settings.ini")), QSettings::IniFormat);
  DeviceIdentityService service(settings);
  QFuture<QString> id = service.getOrCreateDeviceId();
  // getOrCreateDeviceId() itself returns normally; waitForFinished() rethrows the exception that
  // the future carries.
  EXPECT_THROW(id.waitForFinished(), DeviceIdWriteError);
}

}  // namespace
}  // namespace quorvi
