/*
 * Deletes the account on the backend first and clears local data only after that call has
 * succeeded. The cleanup then runs strictly in sequence: user scope, database files, settings,
 * Google sign-out, identity sign-out. Its guarded steps log their failures and let the next one
 * run, so once the backend has confirmed, a failed sign-out does not turn the result into a
 * failure.
 */
#include "features/auth/domain/account_deletion_service.h"

#include "core/platform/hosted_backend_errors.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/identity_service.h"
#include "features/auth/domain/auth_async.h"

#include <QFile>
#include <QSettings>

#include <memory>

namespace quorvi {

namespace {

/// Waits for `step` and logs its failure with `prefix`; never fails.
QFuture<void> accountDeletionGuarded(const std::function<QFuture<void>()>& start, const QString& prefix,
                                     const std::function<void(const QString&)>& log) {
  QFuture<void> step;
  // An empty step counts as done. An exception thrown while starting one becomes a failed future,
  // so both kinds of failure reach the same log line below.
  try {
    step = start ? start() : readyFuture();
  } catch (...) {
    step = failedFuture(std::current_exception());
  }
  return auth_async::then<void>(step, [prefix, log](const QFuture<void>& done) {
    if (auto error = futureError(done)) log(prefix + errorText(error));
    return readyFuture();
  });
}

}  // namespace

AccountDeletionService::AccountDeletionService(HostedBackendClient& backend, QSettings& settings,
                                               IdentityService& identity, LocalSteps steps)
    : backend_(backend), settings_(settings), identity_(identity), steps_(std::move(steps)) {
  // Calling an empty std::function throws, so a silent default lets the later steps log without
  // checking.
  if (!steps_.log) steps_.log = [](const QString&) {};
}

QFuture<AccountDeletionResult> AccountDeletionService::deleteAccount() {
  const auto user = identity_.currentUser();
  // Read before the backend call and carried along, because the database file is looked up by uid
  // after the account is gone.
  const QString uid = user ? user->uid.trimmed() : QString();
  if (uid.isEmpty()) {
    return readyFuture(AccountDeletionResult{AccountDeletionFailureReason::notAuthenticated});
  }
  QFuture<BackendJson> call;
  try {
    call = backend_.invokeFunction(QStringLiteral("delete-account"));
  } catch (...) {
    call = failedFuture<BackendJson>(std::current_exception());
  }
  // The callbacks work on copies and pointers instead of `this`, so the service may go away during
  // the run. The settings and the identity service must outlive it.
  LocalSteps steps = steps_;
  QSettings* settings = &settings_;
  IdentityService* identity = &identity_;
  return auth_async::then<AccountDeletionResult>(
      call, [steps, settings, identity, uid](const QFuture<BackendJson>& done) -> QFuture<AccountDeletionResult> {
        // Nothing local has been touched yet, so after a failure here the user's data and session
        // are left as they were. An error carrying a function status is reported as server,
        // everything else, including a throw while starting the call, as network.
        if (const std::exception_ptr error = futureError(done)) {
          try {
            std::rethrow_exception(error);
          } catch (const BackendFunctionException& e) {
            steps.log(QStringLiteral("[AccountDeletion] delete-account failed status=") + QString::number(e.status()));
            return readyFuture(AccountDeletionResult{AccountDeletionFailureReason::server});
          } catch (...) {
            steps.log(QStringLiteral("[AccountDeletion] delete-account request failed: ") + errorText(error));
            return readyFuture(AccountDeletionResult{AccountDeletionFailureReason::network});
          }
        }
        // The account is gone on the backend: clean up, in this order, each
        // step on its own.
        QFuture<void> disposed = accountDeletionGuarded(
            steps.disposeUserScope, QStringLiteral("[AccountDeletion] disposeUserScope failed: "), steps.log);
        return auth_async::then<AccountDeletionResult>(disposed, [steps, settings, identity, uid](const QFuture<void>&) {
          try {
            const QString file = steps.databaseFile(uid);
            // For a file "u1.db" these are "u1.db", the SQLite companions "u1.db-wal" and
            // "u1.db-shm", and "u1.db.pre-restore.bak". Missing ones are skipped. The first that
            // cannot be removed ends the loop with a log line, and the cleanup goes on with the
            // settings.
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                          QStringLiteral(".pre-restore.bak")}) {
              const QString path = file + suffix;
              if (QFile::exists(path) && !QFile::remove(path)) {
                throw std::runtime_error(("could not delete " + path).toStdString());
              }
            }
          } catch (const std::exception& e) {
            steps.log(QStringLiteral("[AccountDeletion] local database cleanup failed: ") + QString::fromUtf8(e.what()));
          }
          settings->clear();
          // Writes the cleared settings out now instead of leaving it to a later automatic sync.
          settings->sync();
          QFuture<void> google = accountDeletionGuarded(
              steps.googleSignOut, QStringLiteral("[AccountDeletion] Google signOut failed: "), steps.log);
          return auth_async::then<AccountDeletionResult>(google, [steps, identity](const QFuture<void>&) {
            // Wrapped in a callable so that an exception thrown directly by signOut() is caught
            // and logged like a failed future.
            QFuture<void> out = accountDeletionGuarded([identity] { return identity->signOut(); },
                                                       QStringLiteral("[AccountDeletion] Firebase signOut failed: "),
                                                       steps.log);
            return auth_async::then<AccountDeletionResult>(
                out, [](const QFuture<void>&) { return readyFuture(AccountDeletionResult{}); });
          });
        });
      });
}

}  // namespace quorvi
