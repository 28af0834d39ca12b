#pragma once

#include "core/startup/delay_scheduler.h"
#include "core/services/cloud_backup_recovery.h"

#include <QFuture>
#include <QString>

#include <array>
#include <chrono>
#include <functional>

namespace quorvi {

enum class OwnerWorkspaceRecoveryOutcome { ready, workspaceError, networkError, stale };

/// Decides, last in the post-login sequence, whether the account goes on
/// with its local database, is first restored from its cloud backup, or
/// cannot go on yet. Retries a backend that does not yet accept the new
/// token and a blinking network a bounded number of times, and stops as
/// `stale` as soon as the account is no longer the live one. One instance
/// per run.
class OwnerWorkspaceRecovery {
public:
  struct Collaborators {
    std::function<bool(const QString& uid)> databaseExists;
    std::function<QFuture<void>()> refreshIdToken;
    std::function<QFuture<CloudBackupLookupResult>(const QString& uid)> lookupCloudBackup;
    std::function<QFuture<FreshInstallRecoveryResult>(const QString& uid)> recoverFreshInstall;
    std::function<QFuture<void>()> syncPreferencesFromRestoredDb;
    std::function<QFuture<void>()> startWorkspaceServices;
    std::function<bool()> isCurrentAccount;
    std::function<void(const QString& line)> log;
    DelayScheduler delay;
  };

  static constexpr std::array<std::chrono::milliseconds, 3> kBridgeDelays{
      std::chrono::milliseconds(150), std::chrono::milliseconds(400), std::chrono::milliseconds(900)};
  static constexpr std::array<std::chrono::milliseconds, 3> kRetryDelays{
      std::chrono::milliseconds(400), std::chrono::milliseconds(900), std::chrono::milliseconds(1600)};

  explicit OwnerWorkspaceRecovery(Collaborators collaborators);

  /// One outcome; an error of a collaborator fails the future.
  [[nodiscard]] QFuture<OwnerWorkspaceRecoveryOutcome> recover(const QString& uid);

private:
  Collaborators c_;
};

}  // namespace quorvi
