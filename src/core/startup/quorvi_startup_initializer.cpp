/*
 * Carries start-up from opening the settings store to the first route, then starts the work that
 * may follow the first screen. A Run chains the asynchronous steps: each hands over to the next
 * through a callback holding the Run's shared pointer, and the chain ends by settling one promise
 * with the destination or an error. Progress that a retry needs lives in the initializer's flags,
 * not in the Run. onApplicationShown later uses the same services, but logs failed futures instead
 * of returning them, since the application is already on screen.
 */
#include "core/startup/quorvi_startup_initializer.h"

#include "core/platform/future_support.h"
#include "core/platform/hosted_backend.h"
#include "core/startup/existing_account_probe.h"
#include "core/utils/log.h"

#include <QDebug>
#include <QObject>
#include <QPromise>
#include <QSettings>
#include <QTimer>

#include <exception>

namespace quorvi {

namespace {

constexpr auto kOnboardingKey = "hasCompletedOnboarding";
const QString kDashboard = QStringLiteral("/dashboard");
const QString kPostLoginLoading = QStringLiteral("/post-login-loading");

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

/// Calls `fn` and turns a throw into a failed future.
template <class F>
QFuture<void> guarded(F&& fn) {
  // The exception travels in the future, so synchronous steps can stand beside asynchronous ones
  // in whenAllSettled and fail the run the same way.
  try {
    fn();
    return QtFuture::makeReadyFuture();
  } catch (...) {
    return exceptionalFuture<void>(std::current_exception());
  }
}

template <class>
struct FutureValue;
template <class T>
struct FutureValue<QFuture<T>> {
  using type = T;
};

/// Calls `fn` (which gives a future) and turns a throw into a failed future.
template <class F>
auto callFuture(F&& fn) -> decltype(fn()) {
  using FutureT = decltype(fn());
  try {
    return fn();
  } catch (...) {
    return QtFuture::makeExceptionalFuture<typename FutureValue<FutureT>::type>(std::current_exception());
  }
}

void logFailure(const char* prefix, const std::exception_ptr& error) {
  qWarning().noquote() << QString::fromLatin1(prefix) + describeException(error);
}

}  // namespace

/// One run of initialize(): the steps in order, each continuing from the
/// event loop when the one before has settled.
class QuorviStartupInitializer::Run : public std::enable_shared_from_this<Run> {
public:
  explicit Run(QuorviStartupInitializer& owner) : owner_(owner), s_(owner.services_) { promise_.start(); }

  QFuture<QString> future() { return promise_.future(); }

  void begin() {
    auto self = shared_from_this();
    // 1. The store opens while the identity service and the zones load.
    storeFuture_ = callFuture([&] { return s_.openSettingsStore(); });
    // 2.
    QFuture<void> identity = s_.identity->hasApp()
                                 ? QtFuture::makeReadyFuture()
                                 : callFuture([&] { return s_.identity->initializeApp(s_.identityOptions); });
    QFuture<void> zones = s_.loadTimeZones ? callFuture([&] { return s_.loadTimeZones(); })
                                           : QtFuture::makeReadyFuture();
    // The store's own outcome is not looked at until awaitStore, so a failed identity or zone step
    // ends the run without waiting for the store.
    whenAllSettled({identity, zones}, context(), [self](std::exception_ptr error) {
      if (error) return self->fail(error);
      self->awaitStore();
    });
  }

private:
  // Callbacks are bound to the initializer's object, because the Run holds plain references to the
  // initializer and its services and must not go on after they are destroyed.
  QObject* context() { return owner_.context_.get(); }

  void fail(std::exception_ptr error) {
    promise_.setException(std::move(error));
    promise_.finish();
  }

  // 3.
  void awaitStore() {
    auto self = shared_from_this();
    onFinished(storeFuture_, context(), [self](const QFuture<QSettings*>& f) {
      if (auto error = futureException(f)) return self->fail(error);
      self->store_ = f.result();
      self->owner_.store_ = self->store_;
      self->installCrashReportingAndRepair();
    });
  }

  // 4 and 5.
  void installCrashReportingAndRepair() {
    if (auto error = futureException(guarded([&] {
          if (s_.installCrashReporting) s_.installCrashReporting();
        }))) {
      return fail(error);
    }
    // Started but not ready means initDependencies threw in an earlier run. A first run has both
    // flags false and a run after a success has both true; either goes straight on, and only
    // true/false takes the reset.
    if (!owner_.dependencySetupStarted_ || owner_.dependenciesReady_) return loadTogether();
    // An earlier run stopped half way through the global registrations.
    auto self = shared_from_this();
    QFuture<void> reset = s_.resetDependencies ? callFuture([&] { return s_.resetDependencies(); })
                                               : QtFuture::makeReadyFuture();
    onFinished(reset, context(), [self](const QFuture<void>& f) {
      if (auto error = futureException(f)) return self->fail(error);
      // Cleared only once the reset has succeeded; if it fails, the flag stays set and the next
      // run resets again.
      self->owner_.dependencySetupStarted_ = false;
      self->loadTogether();
    });
  }

  // 6.
  void loadTogether() {
    // Preferences and the signed-in user may still be pending when this returns to the event loop,
    // while the backend and the dependencies are set up synchronously on the way.
    auto self = shared_from_this();
    QSettings& store = *store_;
    QFuture<void> preferences = s_.loadAppPreferences ? callFuture([&] { return s_.loadAppPreferences(store); })
                                                      : QtFuture::makeReadyFuture();
    QFuture<void> user = restoreSignedInUser();
    QFuture<void> backend = guarded([&] { initializeBackend(); });
    // The first flag is set before the registrations and the second after them, so a throw in
    // between leaves the true/false pair that installCrashReportingAndRepair looks for. When an
    // earlier run completed them, the container is left as it is.
    QFuture<void> dependencies = guarded([&] {
      if (owner_.dependenciesReady_) return;
      owner_.dependencySetupStarted_ = true;
      if (s_.initDependencies) s_.initDependencies(store);
      owner_.dependenciesReady_ = true;
    });
    whenAllSettled({preferences, user, backend, dependencies}, context(), [self](std::exception_ptr error) {
      // Whichever of the two did not settle the wait may still be active: after an early sign-in
      // event the timer has time left, after a time-out the listener is still registered. Both are
      // released on failure too, hence before the error check.
      self->userWait_.cancel();
      self->authState_.cancel();
      if (error) return self->fail(error);
      self->openAccountScope();
    });
  }

  /// Waits for the first sign-in event, at most 6 seconds, when the service
  /// has no user yet. Running out of time is no error.
  QFuture<void> restoreSignedInUser() {
    if (s_.identity->currentUser()) return QtFuture::makeReadyFuture();
    // Shared because the timer and the listener each keep a copy of settle, and a QPromise cannot
    // be copied, which std::function requires of what it captures.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    auto settle = [done] {
      // Both sources may fire, for example a sign-in event at 5900 ms and the timer at 6000 ms;
      // the second call finds the future finished and does nothing.
      if (done->future().isFinished()) return;
      done->finish();
    };
    userWait_ = s_.delay(kSignedInUserWait, settle);
    // Any event ends the wait, also one that reports no user; openAccountScope asks the service
    // again for the outcome.
    authState_ = s_.identity->listenAuthState([settle](const std::optional<IdentityUser>&) { settle(); });
    return done->future();
  }

  void initializeBackend() {
    // The flag is set last, so a throw in initialize leaves it false and a retry tries again. A
    // client that is already initialized is taken as it is, and only the flag is brought up to
    // date.
    if (owner_.backendClientInitialized_) return;
    if (!s_.backend->isInitialized()) {
      auto identity = s_.identity;
      // The callback holds the identity service itself rather than the Run, so it does not prolong
      // the Run's life and does not depend on the initializer still existing.
      s_.backend->initialize(s_.backendUrl, s_.backendAnonKey, [identity] { return accessToken(identity); });
      logEvent(u"SupabaseAuthBridge", {{u"projectRef", HostedBackend::projectRef(s_.backendUrl)},
                                       {u"sessionMode", QStringLiteral("externalFirebaseAccessToken")},
                                       {u"supabaseManagedSession", QStringLiteral("false")}});
    }
    owner_.backendClientInitialized_ = true;
  }

  // 7.
  void openAccountScope() {
    const auto user = s_.identity->currentUser();
    if (!user || !s_.initializeUserScope) return resolve();
    auto self = shared_from_this();
    const QString uid = user->uid;
    onFinished(callFuture([&] { return s_.initializeUserScope(uid); }), context(),
               [self](const QFuture<void>& f) {
                 if (auto error = futureException(f)) return self->fail(error);
                 self->resolve();
               });
  }

  // 8 to 12.
  void resolve() {
    // The destination must come first because the router is built at it, and only then is a
    // notification launch captured. A throw in any of these three fails the whole run, unlike the
    // prefetch below, whose failure is just logged.
    QString destination;
    try {
      destination = resolveDestination();
      if (s_.buildRouter) s_.buildRouter(destination);
      if (s_.captureNotificationLaunch) s_.captureNotificationLaunch();
    } catch (...) {
      return fail(std::current_exception());
    }
    if (destination == kDashboard && s_.prefetchTodaySessions) {
      // Not waited for; the dashboard loads them itself when this fails.
      onFinished(callFuture([&] { return s_.prefetchTodaySessions(); }), context(), [](const QFuture<void>& f) {
        if (auto error = futureException(f)) logFailure("Today sessions prefetch failed: ", error);
      });
    }
    promise_.addResult(destination);
    promise_.finish();
  }

  QString resolveDestination() {
    QSettings& store = *store_;
    StartupDestinationInputs in;
    in.hasCompletedOnboarding = store.value(QLatin1String(kOnboardingKey)).toBool();
    if (const auto user = s_.identity->currentUser()) in.uid = user->uid;
    if (in.uid && s_.userDatabaseExists) in.userDatabaseExists = s_.userDatabaseExists(*in.uid);
    if (in.uid && s_.workspaceContext) in.workspace = s_.workspaceContext();
    in.profileFlagged = store.value(QLatin1String(ExistingAccountProbe::kHasSetupProfileKey)).toBool() ||
                        store.value(QLatin1String(ExistingAccountProbe::kIsSetupCompleteKey)).toBool();
    // Offered only when the account database exists, and run only if the decision calls it. It
    // captures by reference, so it is valid only during the call below.
    if (in.userDatabaseExists && s_.hasProfile) {
      in.hasProfile = [&] { return s_.hasProfile(store); };
    }
    return resolveStartupDestination(in);
  }

  QuorviStartupInitializer& owner_;
  StartupServices& s_;
  QPromise<QString> promise_;
  QFuture<QSettings*> storeFuture_;
  // Null until awaitStore has the result; the steps from loadTogether on dereference it without a
  // check, so they must not run earlier.
  QSettings* store_ = nullptr;
  Subscription userWait_;
  Subscription authState_;
};

QuorviStartupInitializer::QuorviStartupInitializer(StartupServices services)
    : services_(std::move(services)), context_(std::make_unique<QObject>()) {
  if (!services_.delay) services_.delay = qtDelayScheduler();
}

// Dropping the context first discards pending callbacks while the members they use still exist.
QuorviStartupInitializer::~QuorviStartupInitializer() { context_.reset(); }

QFuture<QString> QuorviStartupInitializer::initialize() {
  auto run = std::make_shared<Run>(*this);
  QFuture<QString> future = run->future();
  // The run keeps itself alive through the callbacks it has queued.
  run->begin();
  return future;
}

QFuture<std::optional<QString>> QuorviStartupInitializer::accessToken(std::shared_ptr<IdentityService> identity) {
  const auto user = identity ? identity->currentUser() : std::nullopt;
  auto logFlags = [](bool hasUser, bool uidPresent, bool tokenAvailable) {
    logEvent(u"SupabaseAuthBridge", {{u"firebaseUser", boolText(hasUser)},
                                     {u"uidPresent", boolText(uidPresent)},
                                     {u"tokenAvailable", boolText(tokenAvailable)}});
  };
  if (!user) {
    logFlags(false, false, false);
    return QtFuture::makeReadyFuture(std::optional<QString>());
  }
  const bool uidPresent = !user->uid.trimmed().isEmpty();
  // Taking the future rather than its value makes the continuation run after a failure too; a
  // failed request is then treated like an empty token and gives none.
  return identity->idToken(false).then([logFlags, uidPresent](QFuture<QString> f) -> std::optional<QString> {
    QString token;
    if (!futureException(f)) token = f.result();
    logFlags(true, uidPresent, !token.isEmpty());
    if (token.isEmpty()) return std::nullopt;
    return token;
  });
}

void QuorviStartupInitializer::onApplicationShown(const QString& destination) {
  const StartupServices& s = services_;
  // 1.
  if (s.attachNotificationNavigation) {
    if (s.afterNextFrame) {
      s.afterNextFrame(s.attachNotificationNavigation);
    } else {
      QTimer::singleShot(0, context_.get(), s.attachNotificationNavigation);
    }
  }
  // 2. Not waited for: the probe opens the database. The quick check reads
  // the whole file, so it runs off the UI thread once the first frame is
  // drawn, and its redirect follows when it answers. The post-login page
  // probes itself once its recovery has decided, so that no file is made
  // before a cloud copy could be restored.
  if (s.checkUserDatabaseOpens && destination != kPostLoginLoading) {
    QTimer::singleShot(0, context_.get(), [this] {
      const auto details = services_.checkUserDatabaseOpens();
      if (details) {
        if (services_.navigate) services_.navigate(QStringLiteral("/database-recovery"), *details);
        return;
      }
      if (!services_.checkUserDatabaseIntegrity) return;
      auto check = [this] {
        onFinished(callFuture([&] { return services_.checkUserDatabaseIntegrity(); }), context_.get(),
                   [this](const QFuture<std::optional<QString>>& f) {
                     if (auto error = futureException(f)) return logFailure("Database integrity check failed: ", error);
                     const std::optional<QString> problem = f.result();
                     if (problem && services_.navigate)
                       services_.navigate(QStringLiteral("/database-recovery"), *problem);
                   });
      };
      if (services_.afterNextFrame) {
        services_.afterNextFrame(check);
      } else {
        QTimer::singleShot(0, context_.get(), check);
      }
    });
  }
  // 3.
  if (s.initializeVectorAnimations) {
    onFinished(callFuture([&] { return s.initializeVectorAnimations(); }), context_.get(),
               [](const QFuture<void>& f) {
                 if (auto error = futureException(f)) logFailure("Rive initialization failed: ", error);
               });
  }
  // 4. The services that must not delay the first screen. The post-login
  // page starts the workspace services itself once it has opened the account.
  if (s.identity && s.identity->currentUser() && destination != kPostLoginLoading &&
      s.startAuthenticatedWorkspaceServices) {
    // A throw is caught here so that the timer and the consent step below are still set up.
    try {
      s.startAuthenticatedWorkspaceServices();
    } catch (...) {
      logFailure("Authenticated workspace services failed to start: ", std::current_exception());
    }
  }
  // The subscription is kept in a member, because dropping it would cancel the timer. After 4000
  // ms the worker is initialised, and the periodic scan is registered only if that succeeded.
  backgroundWorkerTimer_ = services_.delay(kBackgroundWorkerDelay, [this] {
    auto logIfFailed = [](const QFuture<void>& f) {
      if (auto error = futureException(f)) logFailure("Background worker initialization failed: ", error);
      return !futureException(f);
    };
    if (!services_.initBackgroundWorker) return;
    onFinished(callFuture([&] { return services_.initBackgroundWorker(); }), context_.get(),
               [this, logIfFailed](const QFuture<void>& f) {
                 if (!logIfFailed(f) || !services_.registerPeriodicScan) return;
                 onFinished(callFuture([&] { return services_.registerPeriodicScan(); }), context_.get(),
                            logIfFailed);
               });
  });
  // 5.
  if (destination == kDashboard && s.ensureTrackingConsent) {
    auto permissionFailed = [](const std::exception_ptr& e) { logFailure("Notification permission setup failed: ", e); };
    // Consent is settled before the notification permission is requested. Only a failure stops the
    // chain; the answer itself is not read, so a false goes on to the request as well.
    onFinished(callFuture([&] { return s.ensureTrackingConsent(); }), context_.get(),
               [this, permissionFailed](const QFuture<bool>& f) {
                 if (auto error = futureException(f)) return permissionFailed(error);
                 if (!services_.requestNotificationPermissions) return;
                 onFinished(callFuture([&] { return services_.requestNotificationPermissions(); }), context_.get(),
                            [permissionFailed](const QFuture<void>& g) {
                              if (auto error = futureException(g)) permissionFailed(error);
                            });
               });
  }
}

}  // namespace quorvi
