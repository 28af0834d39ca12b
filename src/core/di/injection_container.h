#pragma once

#include "core/di/async_support.h"
#include "core/di/revision_notifier.h"
#include "core/di/service_locator.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QSettings;

namespace quorvi {

class AppDatabase;

/// Gives the uid of the account whose scope is open.
using UidReader = std::function<QString()>;

/// The time limits of the account scope. Tests shorten them.
struct AccountScopeTimings {
  /// Closing waits this long for the running maintenance.
  std::chrono::milliseconds maintenanceDrain{5000};
  /// Closing waits this long for each long-lived state holder.
  std::chrono::milliseconds stateHolderClose{5000};
  /// Closing waits this long for the account database.
  std::chrono::milliseconds databaseClose{8000};
  /// The maintenance waits this long before its repairs.
  std::chrono::milliseconds deferredMaintenance{3000};
};
void setAccountScopeTimings(const AccountScopeTimings& timings);
[[nodiscard]] const AccountScopeTimings& accountScopeTimings();

// ---- The application's registrations ---------------------------------------
//
// What the scopes hold is the application's: these are defined by its
// composition root (src/app/composition), the one place that sees every
// feature. The container only opens and closes the scopes around them.

/// Registers the global services in the base scope. Does nothing at all when
/// the settings store is already registered, so a second call is harmless.
/// The settings store is `preferences` (it must outlive the container's
/// use of it), or without one the process's store (settingsStore()).
void initDependencies(QSettings& preferences);
void initDependencies();

/// Fills the account scope just opened with everything that belongs to one
/// signed-in account, in a fixed order. Builds nothing.
void registerUserDependencies(ServiceLocator& locator, std::shared_ptr<AppDatabase> database, UidReader uidReader);

// ---- Global scope --------------------------------------------------------

/// Undoes a half-finished set-up: closes the account scope on the scope
/// chain, then resets the whole container (every scope and registration,
/// the global ones included). The future ends when both are done.
[[nodiscard]] QFuture<void> resetDependencies();

// ---- Account scope ---------------------------------------------------------

/// "user:" followed by the uid.
[[nodiscard]] QString userScopeName(const QString& uid);

/// Queues the opening of the account scope of `uid` on the scope chain: the
/// open scope of another account is closed first, the account's database is
/// opened and registered, then the account's registrations. The same uid
/// while its scope is live changes nothing. Fails (and leaves no account
/// scope) for a blank uid or when the database or a registration fails.
[[nodiscard]] QFuture<void> initializeUserScope(const QString& uid);

/// Queues the closing of the live account scope on the scope chain. Every
/// dispose action runs even when one fails; the scope is always removed and
/// the database closed; the future then reports the first error.
[[nodiscard]] QFuture<void> disposeUserScope();

/// Raised by one on every account-scope change (opened; started closing)
/// and on every workspace-context change. Starts at 0.
[[nodiscard]] RevisionNotifier& accountScopeRevision();
/// Raises the revision. The workspace session service calls it whenever it
/// sets or clears the workspace context.
void notifyAccountScopeChanged();

/// The uid whose account scope is open and live; none while closing.
[[nodiscard]] std::optional<QString> liveAccountUid();
/// True while `uid`'s scope is the live one. Work that must stop for a
/// closing account checks this, not the registrations.
[[nodiscard]] bool isLiveAccountScope(const QString& uid);

/// Waits for `close` at most `limit`; logs "[DI] closed <label> <n>ms", or on
/// running out of time logs so and ends normally while the close goes on in
/// the background (keeping `keepAlive` alive until it ends). Other errors
/// are passed on.
[[nodiscard]] QFuture<void> runBoundedClose(const QString& label, std::chrono::milliseconds limit,
                                            const std::function<QFuture<void>()>& close,
                                            std::shared_ptr<void> keepAlive);

/// The dispose action of a long-lived state holder of the account scope:
/// its close(), waited for at most the state-holder limit (5 s).
template <class T>
[[nodiscard]] DisposeAction<T> boundedClose(QString label) {
  return [label = std::move(label)](std::shared_ptr<T> holder) {
    T* raw = holder.get();
    return runBoundedClose(
        label, accountScopeTimings().stateHolderClose,
        [raw]() -> QFuture<void> {
          if constexpr (std::is_void_v<decltype(raw->close())>) {
            raw->close();
            return readyFuture();
          } else {
            return raw->close();
          }
        },
        holder);
  };
}

/// Registers a state holder that lives as long as the account scope and is
/// closed with it (bounded, labelled with its class name).
template <class T>
void registerLongLivedStateHolder(ServiceLocator& locator, const QString& label, Recipe<T> recipe) {
  locator.registerLazySingleton<T>(std::move(recipe), boundedClose<T>(label));
}

/// The dispose action of the account database: closes it and waits at most
/// the database limit (8 s); a slower close goes on in the background.
[[nodiscard]] QFuture<void> closeDatabaseWithTimeout(std::shared_ptr<AppDatabase> database, const QString& uid);

// ---- After sign-in -----------------------------------------------------------

/// Starts the account's services after sign-in and, when none is running for
/// the live account, its maintenance run (not waited for). May be called
/// any number of times. Fails only when the device id cannot be made sure of.
[[nodiscard]] QFuture<void> startAuthenticatedWorkspaceServices();

/// Copies the id of the account's teacher row to the settings store under
/// "teacher_id". Never fails.
[[nodiscard]] QFuture<void> syncTeacherIdFromDb();

/// The end of the first maintenance step's range: the start of the day after
/// tomorrow (local calendar) less the smallest step of time.
[[nodiscard]] QDateTime endOfTomorrow(const QDateTime& now);

/// Ends the maintenance's wait before its repairs early (closing does it).
void releaseDeferredMaintenance();

/// The maintenance run in progress for `uid`, if any.
[[nodiscard]] std::optional<QFuture<void>> accountMaintenanceRun(const QString& uid);

}  // namespace quorvi
