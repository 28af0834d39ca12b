/*
 * Turns recovery results into text and gives the recovery without a cloud copy its fixed answers,
 * handed out as ready futures that take no notice of the uid.
 */
#include "core/services/cloud_backup_recovery.h"

#include "core/di/async_support.h"

namespace quorvi {

QString freshInstallRecoveryResultName(FreshInstallRecoveryResult result) {
  switch (result) {
    case FreshInstallRecoveryResult::restored: return QStringLiteral("FreshInstallRecoveryResult.restored");
    case FreshInstallRecoveryResult::notNeeded: return QStringLiteral("FreshInstallRecoveryResult.notNeeded");
    case FreshInstallRecoveryResult::failedRecoverable:
      return QStringLiteral("FreshInstallRecoveryResult.failedRecoverable");
    case FreshInstallRecoveryResult::failedInvalidBackup:
      return QStringLiteral("FreshInstallRecoveryResult.failedInvalidBackup");
  }
  // Reached only by a value outside the four enumerators, for instance one cast from an integer;
  // the caller then gets a null string.
  return {};
}

QFuture<CloudBackupLookupResult> NoCloudBackupRecovery::lookupCloudBackup(const QString&) {
  return readyFuture(CloudBackupLookupResult::notFound);
}

QFuture<FreshInstallRecoveryResult> NoCloudBackupRecovery::recoverFreshInstall(const QString&) {
  return readyFuture(FreshInstallRecoveryResult::notNeeded);
}

QFuture<void> NoCloudBackupRecovery::syncPreferencesFromRestoredDb() { return readyFuture(); }

}  // namespace quorvi
