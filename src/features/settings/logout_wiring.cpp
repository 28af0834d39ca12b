// The application's sign-out services.

#include "core/config/app_environment.h"
#include "core/di/async_support.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "core/platform/settings_store.h"
#include "core/router/app_router.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/settings/presentation/logout_button.h"
#include "features/notifications/remote_push/remote_push_service.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QSettings>

#include <stdexcept>

namespace quorvi {

// Supplies the sign-out steps as separate callables and runs none of them; their order is up to
// the code that uses the set. Services are looked up when a step is called.
LogoutServices LogoutServices::defaults() {
  LogoutServices s;
  s.confirm = [](QWidget* context) {
    const AppLocalizations& l = AppLocalizations::of(context);
    return ConfirmationDialog::show(context, l.pick(u"تسجيل الخروج", u"Logout"),
                                    l.pick(u"هل أنت متأكد من رغبتك في تسجيل الخروج؟", u"Are you sure you want to logout?"),
                                    l.pick(u"إلغاء", u"Cancel"), l.pick(u"نعم", u"Yes"));
  };
  s.identitySignOut = [] { return identityService().signOut(); };
  s.navigate = [](const QString& location) {
    // Without a router the navigation is skipped and the step still returns normally.
    if (AppRouter* router = appRouter()) router->go(location);
  };
  // The namespace qualifier is required: inside this member function the plain name would find the
  // field of the same name instead of the free function.
  s.disposeUserScope = [] { return quorvi::disposeUserScope(); };
  s.unregisterRemotePush = [] { return unregisterRemotePushOfOpenAccount(); };
  // This desktop build has no Google sign-in client of its own (the
  // mobile client id names one); the step is logged as failed and skipped.
  s.googleSignOut = [] {
    (void)AppEnvironment::mobileGoogleClientId();
    // The failure travels in the future instead of being thrown, so a caller handles it like any
    // other asynchronous result.
    return failedFuture(std::make_exception_ptr(std::runtime_error("no Google sign-in client on this platform")));
  };
  // The explicit reference return type matters, since a lambda would otherwise try to return
  // QSettings by value, and it cannot be copied. The process-wide store stands in when none is
  // registered.
  s.settings = []() -> QSettings& { return sl().isRegistered<QSettings>() ? sl().get<QSettings>() : settingsStore(); };
  s.log = [](const QString& line) { qDebug().noquote() << line; };
  s.delay = qtDelayScheduler();
  return s;
}

}  // namespace quorvi
