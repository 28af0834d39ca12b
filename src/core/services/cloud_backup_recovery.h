#pragma once

#include <QFuture>
#include <QString>

namespace quorvi {

/// The cloud backup lookup's answer.
enum class CloudBackupLookupResult { found, notFound, invalidBackup, networkUnavailable, authFailure };

/// A cloud restore's answer.
enum class FreshInstallRecoveryResult { restored, notNeeded, failedRecoverable, failedInvalidBackup };

/// "FreshInstallRecoveryResult.<name>".
[[nodiscard]] QString freshInstallRecoveryResultName(FreshInstallRecoveryResult result);

/// What the post-login recovery needs of the cloud backup service.
class CloudBackupRecovery {
public:
  virtual ~CloudBackupRecovery() = default;
  [[nodiscard]] virtual QFuture<CloudBackupLookupResult> lookupCloudBackup(const QString& uid) = 0;
  [[nodiscard]] virtual QFuture<FreshInstallRecoveryResult> recoverFreshInstall(const QString& uid) = 0;
  [[nodiscard]] virtual QFuture<void> syncPreferencesFromRestoredDb() = 0;
};

/// The account scope's recovery until the cloud backup service exists: no
/// cloud copy anywhere, so nothing is restored or copied.
class NoCloudBackupRecovery final : public CloudBackupRecovery {
public:
  QFuture<CloudBackupLookupResult> lookupCloudBackup(const QString& uid) override;
  QFuture<FreshInstallRecoveryResult> recoverFreshInstall(const QString& uid) override;
  QFuture<void> syncPreferencesFromRestoredDb() override;
};

}  // namespace quorvi
