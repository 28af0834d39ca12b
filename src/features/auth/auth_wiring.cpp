// The application's wiring of the sign-in screens and services: the
// defaults that reach the process's identity service, backend, container
// and settings. Kept apart so the screens see only their own interfaces.

#include "features/auth/auth_wiring.h"

#include "core/config/app_environment.h"
#include "core/database/app_database_file.h"
#include "core/database/user_database_health.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "core/platform/settings_store.h"
#include "core/startup/crash_reporting.h"
#include "core/startup/existing_account_probe.h"
#include "features/auth/data/firebase_auth_user_source.h"
#include "features/auth/data/firebase_post_login_auth_service.h"
#include "features/auth/data/google_desktop_sign_in.h"
#include "features/auth/domain/account_deletion_service.h"
#include "features/auth/domain/apple_auth_service.h"
#include "features/auth/domain/auth_async.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/auth/domain/password_reset_service.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "features/auth/presentation/forgot_password_screen.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/post_login_loading_screen.h"
#include "features/notifications/remote_push/remote_push_service.h"

#include <QDebug>
#include <QSettings>

#include <stdexcept>

namespace quorvi {

// The gateway's factory asks the locator for the user source instead of building its own, so
// FirebaseUserSource must be registered by the time that factory runs.
void registerAuthServices(ServiceLocator& locator) {
  locator.registerLazySingleton<FirebaseUserSource>(
      [] { return std::make_shared<FirebaseAuthUserSource>(identityService()); });
  locator.registerLazySingleton<PostLoginAuthGateway>([] {
    return std::make_shared<FirebasePostLoginAuthService>(sl().getShared<FirebaseUserSource>());
  });
}

// Builds the deletion service from the backend client, the settings and the identity service, with
// the local steps passed in as callbacks. QSettings comes from the locator with no fallback here,
// unlike in PostLoginServices::defaults, so it must be registered before the factory runs.
void registerAccountDeletion(ServiceLocator& l) {
  l.registerLazySingleton<AccountDeletionService>([] {
    AccountDeletionService::LocalSteps steps;
    steps.disposeUserScope = [] { return disposeUserScope(); };
    steps.databaseFile = [](const QString& uid) { return resolveUserDbFile(uid); };
    // This desktop build registers no Google sign-in client: the step is
    // logged as failed.
    steps.googleSignOut = [] {
      // The error travels inside the returned future and is not thrown at the call, so it reaches
      // the caller the same way as a failure of an asynchronous step.
      return failedFuture(std::make_exception_ptr(std::runtime_error("no Google sign-in client on this platform")));
    };
    steps.log = [](const QString& line) { qDebug().noquote() << line; };
    return std::make_shared<AccountDeletionService>(hostedBackend().client(), sl().get<QSettings>(), identityService(),
                                                    std::move(steps));
  });
}

// The Google reauthentication is handed in as a callback, so the email service can ask for it
// without depending on the desktop sign-in code.
EmailAuthService EmailAuthService::createDefault() {
  return EmailAuthService(identityService(), [](const IdentityUser& user) { return reauthenticateWithGoogle(user); });
}

LoginScreen::Dependencies LoginScreen::Dependencies::defaults(std::function<void(const QString&)> navigate) {
  Dependencies d;
  d.navigate = std::move(navigate);
  d.signInWithGoogle = [] { return signInWithGoogleDesktop(); };
  d.apple = std::make_shared<AppleAuthService>();
  // Both settings are read and their values dropped. The lambda returns nothing, so a caller can
  // learn of a problem only from an exception raised by one of the reads.
  d.checkGoogleSettings = [] {
    (void)AppEnvironment::desktopGoogleClientId();
    (void)AppEnvironment::desktopGoogleClientSecret();
  };
  return d;
}

EmailAuthScreen::Dependencies EmailAuthScreen::Dependencies::defaults(std::function<void(const QString&)> navigate) {
  Dependencies d;
  // Copied and not moved, because openForgotPassword below captures the same callback; after a
  // move that capture could hold an empty function.
  d.navigate = navigate;
  d.makeService = [] { return std::make_unique<EmailAuthService>(EmailAuthService::createDefault()); };
  // The capture is by value, so the forgotten-password screen can be opened long after this
  // function has returned. Its own dependencies are built at that moment, around the same navigate
  // callback.
  d.openForgotPassword = [navigate](QWidget* over, const QString& initialEmail) {
    ForgotPasswordScreen::Options options;
    options.initialEmail = initialEmail;
    options.emailLocked = false;
    options.signInAfterReset = true;
    ForgotPasswordScreen::showOver(over, options, ForgotPasswordScreen::Dependencies::defaults(navigate));
  };
  return d;
}

ForgotPasswordScreen::Dependencies ForgotPasswordScreen::Dependencies::defaults(
    std::function<void(const QString&)> navigate) {
  Dependencies d;
  d.makeResetService = [] { return std::make_unique<PasswordResetService>(hostedBackend().client()); };
  d.makeEmailAuth = [] { return std::make_unique<EmailAuthService>(EmailAuthService::createDefault()); };
  d.navigate = std::move(navigate);
  d.delay = qtDelayScheduler();
  return d;
}

// Fills the bundle with lambdas that look up their services when called, not now. A service
// registered or replaced after this point is therefore seen by the next call. The delay scheduler
// is the exception among the services: it is obtained immediately.
PostLoginServices PostLoginServices::defaults(std::function<void(const QString&, const QVariant&)> navigate) {
  PostLoginServices s;
  // The result is a reference, so the fallback is a function-local static that outlives the call.
  // It is built on the first call that finds no registered gateway and reused by later ones; once
  // a gateway is registered, calls return that one instead.
  s.gateway = []() -> PostLoginAuthGateway& {
    if (!sl().isRegistered<PostLoginAuthGateway>()) {
      static FirebasePostLoginAuthService fallback(std::make_shared<FirebaseAuthUserSource>(identityService()));
      return fallback;
    }
    return sl().get<PostLoginAuthGateway>();
  };
  // The quorvi:: prefix is needed here: inside this member function the plain name would find the
  // struct's own member of the same name before the free function.
  s.initializeUserScope = [](const QString& uid) { return quorvi::initializeUserScope(uid); };
  s.disposeUserScope = [] { return quorvi::disposeUserScope(); };
  s.userDatabaseExists = [](const QString& uid) { return quorvi::userDatabaseExists(uid); };
  s.checkUserDatabaseOpens = [] { return quorvi::checkUserDatabaseOpens(); };
  s.cloudBackup = []() -> CloudBackupRecovery& {
    if (sl().isRegistered<CloudBackupRecovery>()) return sl().get<CloudBackupRecovery>();
    static NoCloudBackupRecovery none;
    return none;
  };
  // Reduces a token result to plain success or failure, dropping the token itself.
  s.refreshIdToken = [] {
    return auth_async::then<void>(identityService().idTokenResult(true),
                                  [](const QFuture<IdentityTokenResult>& done) -> QFuture<void> {
                                    // The error has to be passed on by hand, since the
                                    // continuation returns a new future; without this line a
                                    // failed token request would be reported as success.
                                    if (auto error = futureError(done)) return failedFuture(error);
                                    return readyFuture();
                                  });
  };
  s.startWorkspaceServices = [] { return quorvi::startAuthenticatedWorkspaceServices(); };
  s.liveAccountUid = [] { return quorvi::liveAccountUid(); };
  // The lookup is repeated on each call, so callers should not assume the same QSettings object
  // before and after one is registered.
  s.settings = []() -> QSettings& {
    return sl().isRegistered<QSettings>() ? sl().get<QSettings>() : settingsStore();
  };
  s.hasProfile = [](QSettings& settings) { return ExistingAccountProbe::hasProfile(settings); };
  s.signOut = [] { return identityService().signOut(); };
  s.unregisterRemotePush = [] { return unregisterRemotePushOfOpenAccount(); };
  s.currentUserUsesPassword = [] { return EmailAuthService::createDefault().currentUserUsesPassword(); };
  s.currentEmail = []() -> std::optional<QString> {
    const auto user = identityService().currentUser();
    // No signed-in user and a user with an empty email both give nullopt, so an address returned
    // from here is never empty.
    if (!user || user->email.isEmpty()) return std::nullopt;
    return user->email;
  };
  s.resendVerification = [](const QString& languageCode) {
    // The service is shared so that it can outlive this lambda, which returns while the request
    // may still be pending.
    auto service = std::make_shared<EmailAuthService>(EmailAuthService::createDefault());
    QFuture<void> sent = service->resendVerification(languageCode);
    // The callback does nothing when it runs; its capture is what matters, holding a reference to
    // the service until the future finishes. Without it the service would be destroyed on return,
    // possibly in the middle of sending.
    whenFinished(sent, [service](const QFuture<void>&) {});
    return sent;
  };
  s.navigate = std::move(navigate);
  s.recordNonFatalError = [](const QString& error, const QString& reason) {
    (void)quorvi::recordNonFatalError(error, {}, reason);
  };
  s.log = [](const QString& line) { qDebug().noquote() << line; };
  s.delay = qtDelayScheduler();
  return s;
}

}  // namespace quorvi
