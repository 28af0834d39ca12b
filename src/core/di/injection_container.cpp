/*
 * Opens and closes the container's scope for one signed-in account. Openings, closings and resets
 * are chained on one stored future, so a change starts after the one before it has ended, failed
 * or not. Opening first closes the previous account, then pushes a scope named after the uid,
 * registers the database and the account's entries, and marks the uid live. Closing first takes
 * the live mark away, then gives the running maintenance a limited time to end, then pops the
 * scope, which closes what it held. The live uid, the chain and the time limits sit in state().
 */
#include "core/di/injection_container.h"

#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/database/database_exceptions.h"
#include "core/database/user_database_health.h"
#include "core/di/container_state.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSettings>

namespace quorvi {

namespace di_detail {

ContainerState& state() {
  static ContainerState s;
  return s;
}

void logLine(const QString& line) { qDebug().noquote() << line; }

QString durationText(std::chrono::milliseconds duration) {
  const qint64 ms = duration.count();
  // Worked example: 3725042 ms gives 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and 42 *
  // 1000 = 42000 micros, printed as "1:02:05.042000". The hours are neither padded nor wrapped.
  const qint64 hours = ms / 3'600'000;
  const qint64 minutes = (ms / 60'000) % 60;
  const qint64 seconds = (ms / 1000) % 60;
  const qint64 micros = (ms % 1000) * 1000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(hours)
      .arg(minutes, 2, 10, QChar(u'0'))
      .arg(seconds, 2, 10, QChar(u'0'))
      .arg(micros, 6, 10, QChar(u'0'));
}

}  // namespace di_detail

using di_detail::logLine;
using di_detail::state;

namespace {

QString ms(const QElapsedTimer& timer) { return QString::number(timer.elapsed()); }

bool isTimeout(const std::exception_ptr& error) {
  // No error counts as no timeout. The type inside an exception pointer can be seen only by
  // rethrowing it, hence the two handlers.
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const TimeoutException&) {
    return true;
  } catch (...) {
    return false;
  }
}

/// Queues `action` after every change asked for before it; an earlier failure
/// does not stop it, and the caller sees the outcome of its own change.
QFuture<void> serializeUserScope(std::function<QFuture<void>()> action) {
  auto& s = state();
  const QFuture<void> previous = s.userScopeTransition ? *s.userScopeTransition : readyFuture();
  QFuture<void> tail = continueWith(previous, [action = std::move(action)](std::exception_ptr) { return action(); });
  // The new tail replaces the old one, so the next caller waits for this change. With A and B
  // queued, C follows B, which follows A.
  s.userScopeTransition = tail;
  return tail;
}

/// Lets the database's health probe and reopen reach the account scope.
/// Hooks that others installed (identity, crash reporting) are kept.
void installScopeHooks() {
  UserDatabaseHooks hooks = userDatabaseHooks();
  hooks.registeredDatabase = []() -> AppDatabase* {
    return sl().isRegistered<AppDatabase>() ? &sl().get<AppDatabase>() : nullptr;
  };
  // The reopen's contract is synchronous: it waits for the chain here.
  hooks.disposeUserScope = [] { waitWithEvents(disposeUserScope()); };
  hooks.initializeUserScope = [](const QString& uid) { waitWithEvents(initializeUserScope(uid)); };
  if (!hooks.signedInUid) {
    hooks.signedInUid = []() -> std::optional<QString> {
      if (auto user = identityService().currentUser()) return user->uid;
      return std::nullopt;
    };
  }
  installUserDatabaseHooks(std::move(hooks));
}

QFuture<void> popAccountScope(const QString& uid) {
  logLine(QStringLiteral("[LOGOUT] close database uid=") + uid);
  // popScope() takes no name and removes the top scope, so this check keeps the closing of one
  // account from removing some other scope.
  if (sl().currentScopeName() != userScopeName(uid)) {
    return failedFuture(std::make_exception_ptr(
        std::logic_error(("the top scope is not " + userScopeName(uid)).toStdString())));
  }
  QElapsedTimer timer;
  timer.start();
  return continueWith(sl().popScope(), [uid, timer](std::exception_ptr error) {
    logLine(QStringLiteral("[LOGOUT] database closed uid=") + uid + u' ' + ms(timer) + QStringLiteral("ms"));
    return error ? failedFuture(error) : readyFuture();
  });
}

/// Closes the live account scope; run on the chain.
QFuture<void> closeUserScope() {
  auto& s = state();
  if (!s.liveAccountUid) return readyFuture();
  const QString uid = *s.liveAccountUid;
  logLine(QStringLiteral("[LOGOUT] stop new account work: uid=") + uid);
  // The mark goes first, before the drain: isLiveAccountScope(uid) is now false, so work that
  // checks it can stop. The listeners are told next, and the gate is released so that the
  // maintenance does not spend the drain limit on its own waiting time.
  s.liveAccountUid.reset();
  notifyAccountScopeChanged();
  releaseDeferredMaintenance();

  const std::optional<QFuture<void>> run = accountMaintenanceRun(uid);
  if (!run) return popAccountScope(uid);

  logLine(QStringLiteral("[LOGOUT] account maintenance drain: start"));
  QElapsedTimer timer;
  timer.start();
  const auto limit = s.timings.maintenanceDrain;
  // A timeout or a failure of the maintenance is logged and goes no further; the scope is popped
  // in either case, and the result is that of the pop.
  return continueWith(withTimeLimit(*run, limit), [uid, timer, limit](std::exception_ptr error) {
    if (isTimeout(error)) {
      logLine(QStringLiteral("[LOGOUT] account maintenance drain: timed out after ") + di_detail::durationText(limit) +
              QStringLiteral(", proceeding anyway"));
    } else if (error) {
      logLine(QStringLiteral("[WORKSPACE] maintenance stopped with ") + errorTypeName(error));
    }
    logLine(QStringLiteral("[LOGOUT] account maintenance drain: done ") + ms(timer) + QStringLiteral("ms"));
    return popAccountScope(uid);
  });
}

/// Pushes the account scope and fills it; on failure pops it again.
QFuture<void> openFreshUserScope(const QString& uid) {
  logLine(QStringLiteral("[AUTH] logged in uid=") + uid);
  logLine(QStringLiteral("[DB] opening tavrin_") + uid + QStringLiteral(".sqlite"));
  ServiceLocator& locator = sl();
  // Pushed outside the try block: if the push itself throws, the handler below must not pop a
  // scope that was never added.
  locator.pushNewScope(userScopeName(uid));
  try {
    installScopeHooks();
    // Earlier versions kept the file in the user's Documents; a failed move
    // leaves it there and the account opens it where it is.
    (void)moveLegacyAccountFile(uid);
    std::shared_ptr<AppDatabase> database = AppDatabase::forUser(uid);
    locator.registerSingleton<AppDatabase>(database, [uid](std::shared_ptr<AppDatabase> db) {
      return closeDatabaseWithTimeout(std::move(db), uid);
    });
    registerUserDependencies(locator, database, [uid] { return uid; });
    // Set after the last registration, so a uid is never live over a half-filled scope, and before
    // the notice, so listeners already read the new uid.
    state().liveAccountUid = uid;
    notifyAccountScopeChanged();
    logLine(QStringLiteral("[DB] connection configured for tavrin_") + uid + QStringLiteral(".sqlite"));
    logLine(QStringLiteral("[WORKSPACE] dependencies initialized for uid=") + uid);
    return readyFuture();
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    // Covers a throw that comes after the uid was marked live, such as one from the notice.
    if (state().liveAccountUid == uid) state().liveAccountUid.reset();
    return continueWith(locator.popScope(), [error](std::exception_ptr) { return failedFuture(error); });
  }
}

QFuture<void> openUserScope(const QString& uid) {
  if (uid.trimmed().isEmpty()) {
    throw InvalidArgumentException(QStringLiteral("uid"), QStringLiteral("Firebase UID must not be empty"), uid);
  }
  // Both parts are needed: a live uid without a registered database is opened afresh.
  if (state().liveAccountUid == uid && sl().isRegistered<AppDatabase>()) return readyFuture();
  // The previous account is closed completely before this one's file opens.
  // Its dispose errors are logged by the closing; they do not stop this sign-in.
  return continueWith(closeUserScope(), [uid](std::exception_ptr) { return openFreshUserScope(uid); });
}

}  // namespace

void setAccountScopeTimings(const AccountScopeTimings& timings) { state().timings = timings; }

const AccountScopeTimings& accountScopeTimings() { return state().timings; }

QFuture<void> resetDependencies() {
  return serializeUserScope([] {
    return continueWith(closeUserScope(), [](std::exception_ptr closeError) {
      // The container is reset even when the closing failed; of two errors the closing's is
      // reported.
      return continueWith(sl().reset(), [closeError](std::exception_ptr resetError) {
        if (closeError) return failedFuture(closeError);
        return resetError ? failedFuture(resetError) : readyFuture();
      });
    });
  });
}

QString userScopeName(const QString& uid) { return QStringLiteral("user:") + uid; }

QFuture<void> initializeUserScope(const QString& uid) {
  return serializeUserScope([uid] { return openUserScope(uid); });
}

QFuture<void> disposeUserScope() {
  return serializeUserScope([] { return closeUserScope(); });
}

RevisionNotifier& accountScopeRevision() {
  static RevisionNotifier revision;
  return revision;
}

void notifyAccountScopeChanged() { accountScopeRevision().raise(); }

std::optional<QString> liveAccountUid() { return state().liveAccountUid; }

bool isLiveAccountScope(const QString& uid) { return state().liveAccountUid == uid; }

QFuture<void> runBoundedClose(const QString& label, std::chrono::milliseconds limit,
                              const std::function<QFuture<void>()>& close, std::shared_ptr<void> keepAlive) {
  QElapsedTimer timer;
  timer.start();
  const QFuture<void> closing = startGuarded(close);
  // A close that outlives the wait keeps its object until it ends.
  whenFinished(closing, [keepAlive](const QFuture<void>&) {});
  return continueWith(withTimeLimit(closing, limit), [label, timer](std::exception_ptr error) {
    if (!error) {
      logLine(QStringLiteral("[DI] closed ") + label + u' ' + ms(timer) + QStringLiteral("ms"));
      return readyFuture();
    }
    if (isTimeout(error)) {
      logLine(QStringLiteral("[DI] ") + label + QStringLiteral(" close timed out after ") + ms(timer) +
              QStringLiteral("ms \u2014 proceeding so the account transition is not blocked"));
      return readyFuture();
    }
    return failedFuture(error);
  });
}

QFuture<void> closeDatabaseWithTimeout(std::shared_ptr<AppDatabase> database, const QString& uid) {
  QElapsedTimer timer;
  timer.start();
  // The closing function holds a plain pointer. The callback below holds the shared one until the
  // close has ended, so a close that runs past the limit still has its database.
  AppDatabase* raw = database.get();
  const QFuture<void> closing = startGuarded([raw] {
    raw->close();
    return readyFuture();
  });
  whenFinished(closing, [database](const QFuture<void>&) {});
  return continueWith(withTimeLimit(closing, state().timings.databaseClose), [uid, timer](std::exception_ptr error) {
    if (!error) {
      logLine(QStringLiteral("[DB] closed tavrin_") + uid + QStringLiteral(".sqlite ") + ms(timer) + QStringLiteral("ms"));
      return readyFuture();
    }
    if (isTimeout(error)) {
      logLine(QStringLiteral("[DB] close timed out after ") + ms(timer) + QStringLiteral("ms for tavrin_") + uid +
              QStringLiteral(".sqlite \u2014 proceeding so the next login is not blocked; the close continues in the "
                             "background and cannot affect another account's database file"));
      return readyFuture();
    }
    return failedFuture(error);
  });
}

}  // namespace quorvi
