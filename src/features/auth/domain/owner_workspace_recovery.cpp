/*
 * Drives one recovery as a small state machine whose steps continue one another through futures
 * and timers. An existing database goes straight to starting the services; otherwise the backup
 * lookup is repeated until the backend accepts the token, then repeated for network trouble, and
 * its result leads to a plain start, an error or a restore. Each of the three retry loops has its
 * own counter and three delays. The closures hold the run by shared pointer, which keeps it alive
 * until its promise is settled, and the account is checked again after the lookups and restore
 * attempts.
 */
#include "features/auth/domain/owner_workspace_recovery.h"

#include "core/di/async_support.h"

#include <QElapsedTimer>
#include <QPromise>

#include <memory>

namespace quorvi {

namespace {

using RecoveryOutcome = OwnerWorkspaceRecoveryOutcome;

/// One run of recover(): each step continues from the event loop.
class OwnerRecoveryRun : public std::enable_shared_from_this<OwnerRecoveryRun> {
public:
  // The collaborators are copied, so the run does not depend on the OwnerWorkspaceRecovery object
  // that created it.
  OwnerRecoveryRun(const OwnerWorkspaceRecovery::Collaborators& c, QString uid) : c_(c), uid_(std::move(uid)) {
    promise_.start();
  }

  QFuture<RecoveryOutcome> future() { return promise_.future(); }

  void begin() {
    if (c_.databaseExists(uid_)) {
      // With a local database the backend is not asked at all, so this path needs no cloud access
      // and writes no recovery line.
      return startServicesThen([self = shared_from_this()] { self->finish(RecoveryOutcome::ready); });
    }
    if (!stillCurrent()) return;
    stopwatch_.start();
    log(QStringLiteral("[CLOUD_RECOVERY] begin uid=") + uid_);
    bridgeAttempt(1);
  }

private:
  void log(const QString& line) const {
    if (c_.log) c_.log(line);
  }

  // The first outcome wins: done_ is shared with fail(), so a later call of either does nothing
  // and the promise is settled once.
  void finish(RecoveryOutcome outcome) {
    if (done_) return;
    done_ = true;
    promise_.addResult(outcome);
    promise_.finish();
  }

  void fail(std::exception_ptr error) {
    if (done_) return;
    done_ = true;
    promise_.setException(std::move(error));
    promise_.finish();
  }

  /// False (and the run ended as stale) when the account changed.
  bool stillCurrent() {
    // Callers must return at once on false, since the run has already been finished here.
    if (c_.isCurrentAccount()) return true;
    log(QStringLiteral("[CLOUD_RECOVERY] aborted uid=") + uid_ + QStringLiteral(" reason=accountSwitched"));
    finish(RecoveryOutcome::stale);
    return false;
  }

  /// Calls `next` with the value of `future`; its error ends the run.
  template <class T, class F>
  void await(std::function<QFuture<T>()> start, F next) {
    QFuture<T> future;
    try {
      // A collaborator may throw before it returns a future; catching that here makes it fail the
      // run like an error inside the future.
      future = start();
    } catch (...) {
      return fail(std::current_exception());
    }
    whenFinished(future, [self = shared_from_this(), next = std::move(next)](const QFuture<T>& done) mutable {
      if (auto error = futureError(done)) return self->fail(error);
      if constexpr (std::is_void_v<T>) {
        next();
      } else {
        next(done.result());
      }
    });
  }

  void wait(std::chrono::milliseconds delay, std::function<void()> next) {
    // One slot is enough, because a new wait starts only in a step that follows the previous wait.
    timer_ = c_.delay(delay, std::move(next));
  }

  template <class F>
  void startServicesThen(F next) {
    await<void>(c_.startWorkspaceServices, std::move(next));
  }

  QString elapsedMs() const { return QString::number(stopwatch_.elapsed()); }

  // The token is refreshed before each lookup, so a retry does not repeat the old one. With n from
  // 1 to 4 there are at most four lookups, with pauses of 150, 400 and 900 ms, 1450 ms in total,
  // between them.
  void bridgeAttempt(int n) {
    auto self = shared_from_this();
    await<void>(c_.refreshIdToken, [self, n] {
      if (!self->stillCurrent()) return;
      self->await<CloudBackupLookupResult>(
          [self] { return self->c_.lookupCloudBackup(self->uid_); },
          [self, n](CloudBackupLookupResult result) {
            if (!self->stillCurrent()) return;
            self->afterBridgeLookup(n, result);
          });
    });
  }

  void afterBridgeLookup(int n, CloudBackupLookupResult result) {
    const QString attempts = QString::number(n);
    // Any answer other than authFailure shows that the token was accepted, even
    // networkUnavailable, which gets its own retries from resolveLookup() starting at 1.
    if (result != CloudBackupLookupResult::authFailure) {
      log(QStringLiteral("[SUPABASE_BRIDGE] uid=") + uid_ + QStringLiteral(" ready durationMs=") + elapsedMs() +
          QStringLiteral(" attempts=") + attempts);
      return resolveLookup(result, 1);
    }
    // This has to come before the delay is read: attempt 4 would use index 3, past the end of the
    // three delays.
    if (n == 4) {
      log(QStringLiteral("[SUPABASE_BRIDGE] uid=") + uid_ + QStringLiteral(" not ready after ") + attempts +
          QStringLiteral(" attempts (") + elapsedMs() + QStringLiteral("ms) \u2014 giving up"));
      log(QStringLiteral("[CLOUD_RECOVERY] result=workspaceError uid=") + uid_ + QStringLiteral(" reason=bridgeNotReady"));
      return finish(RecoveryOutcome::workspaceError);
    }
    log(QStringLiteral("[SUPABASE_BRIDGE] uid=") + uid_ + QStringLiteral(" not ready (authFailure), retry ") + attempts +
        QStringLiteral("/3"));
    auto self = shared_from_this();
    wait(OwnerWorkspaceRecovery::kBridgeDelays[std::size_t(n - 1)], [self, n] { self->bridgeAttempt(n + 1); });
  }

  // The number is that of the coming retry, not of the lookups done. If the network stays away,
  // retries 1, 2 and 3 wait 400, 900 and 1600 ms, and the call with 4 ends the run as
  // networkError.
  void resolveLookup(CloudBackupLookupResult result, int retry) {
    if (result != CloudBackupLookupResult::networkUnavailable) return decide(result);
    if (retry > 3) {
      log(QStringLiteral("[CLOUD_RECOVERY] result=networkError uid=") + uid_ + QStringLiteral(" reason=networkUnavailable"));
      return finish(RecoveryOutcome::networkError);
    }
    log(QStringLiteral("[CLOUD_RECOVERY] transient networkUnavailable, retry ") + QString::number(retry) +
        QStringLiteral("/3"));
    auto self = shared_from_this();
    wait(OwnerWorkspaceRecovery::kRetryDelays[std::size_t(retry - 1)], [self, retry] {
      // The account may have changed during the pause, so it is checked before the lookup as well
      // as after it.
      if (!self->stillCurrent()) return;
      self->await<CloudBackupLookupResult>([self] { return self->c_.lookupCloudBackup(self->uid_); },
                                           [self, retry](CloudBackupLookupResult next) {
                                             if (!self->stillCurrent()) return;
                                             self->resolveLookup(next, retry + 1);
                                           });
    });
  }

  // Having no backup is a normal start, as for a new account, and not an error. An invalid backup
  // ends the run without a restore attempt; what remains goes on to the restore.
  void decide(CloudBackupLookupResult result) {
    auto self = shared_from_this();
    if (result == CloudBackupLookupResult::notFound) {
      return startServicesThen([self] {
        self->log(QStringLiteral("[CLOUD_RECOVERY] result=ready uid=") + self->uid_ + QStringLiteral(" reason=noBackup"));
        self->finish(RecoveryOutcome::ready);
      });
    }
    if (result == CloudBackupLookupResult::invalidBackup) {
      log(QStringLiteral("[CLOUD_RECOVERY] result=workspaceError uid=") + uid_ + QStringLiteral(" reason=invalidBackup"));
      return finish(RecoveryOutcome::workspaceError);
    }
    restoreAttempt(1);
  }

  void restoreAttempt(int n) {
    auto self = shared_from_this();
    await<FreshInstallRecoveryResult>(
        [self] { return self->c_.recoverFreshInstall(self->uid_); },
        [self, n](FreshInstallRecoveryResult result) {
          if (!self->stillCurrent()) return;
          self->afterRestore(n, result);
        });
  }

  void afterRestore(int n, FreshInstallRecoveryResult result) {
    auto self = shared_from_this();
    if (result == FreshInstallRecoveryResult::restored) {
      // The order matters: preferences are taken from the restored database before the services
      // start, and ready is reported only after both. An error in either fails the future instead.
      return await<void>(c_.syncPreferencesFromRestoredDb, [self] {
        self->startServicesThen([self] {
          self->log(QStringLiteral("[CLOUD_RECOVERY] result=restored uid=") + self->uid_);
          self->finish(RecoveryOutcome::ready);
        });
      });
    }
    // An invalid backup is not retried; results other than this and restored are treated as
    // temporary.
    if (result == FreshInstallRecoveryResult::failedInvalidBackup) {
      log(QStringLiteral("[CLOUD_RECOVERY] result=workspaceError uid=") + uid_ + QStringLiteral(" reason=invalidBackup"));
      return finish(RecoveryOutcome::workspaceError);
    }
    // Four attempts are the limit. After attempt 1 the pause is kRetryDelays[0], 400 ms, and after
    // attempt 3 it is 1600 ms.
    if (n == 4) {
      log(QStringLiteral("[CLOUD_RECOVERY] result=workspaceError uid=") + uid_ +
          QStringLiteral(" reason=recoveryExhausted"));
      return finish(RecoveryOutcome::workspaceError);
    }
    log(QStringLiteral("[CLOUD_RECOVERY] recovery=") + freshInstallRecoveryResultName(result) +
        QStringLiteral(", retry ") + QString::number(n) + QStringLiteral("/3"));
    wait(OwnerWorkspaceRecovery::kRetryDelays[std::size_t(n - 1)], [self, n] { self->restoreAttempt(n + 1); });
  }

  OwnerWorkspaceRecovery::Collaborators c_;
  QString uid_;
  QPromise<RecoveryOutcome> promise_;
  bool done_ = false;
  QElapsedTimer stopwatch_;
  Subscription timer_;
};

}  // namespace

OwnerWorkspaceRecovery::OwnerWorkspaceRecovery(Collaborators collaborators) : c_(std::move(collaborators)) {
  // Filled in once here, so that wait() can call the scheduler without testing it.
  if (!c_.delay) c_.delay = qtDelayScheduler();
}

QFuture<OwnerWorkspaceRecoveryOutcome> OwnerWorkspaceRecovery::recover(const QString& uid) {
  auto run = std::make_shared<OwnerRecoveryRun>(c_, uid);
  // The future is taken before begin(), which may already finish the run, for example as stale.
  // After this function returns, only the closures of pending steps still own the run.
  QFuture<RecoveryOutcome> future = run->future();
  run->begin();
  return future;
}

}  // namespace quorvi
