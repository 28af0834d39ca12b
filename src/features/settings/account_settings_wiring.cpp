// The application's account settings services: the process's identity
// service, the account scope's deletion service and the password reset.

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "core/router/app_router.h"
#include "features/auth/domain/account_deletion_service.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/auth/presentation/forgot_password_screen.h"
#include "features/settings/presentation/account_settings_section.h"
#include "features/settings/presentation/password_settings_screen.h"

#include <QDebug>

namespace quorvi {

namespace {

// Shared by both dependency sets below; each call makes a separate service, owned by whoever asked
// for it.
std::unique_ptr<EmailAuthService> makeDefaultEmailAuth() {
  return std::make_unique<EmailAuthService>(EmailAuthService::createDefault());
}

}  // namespace

// Most entries are closures that look up their service when invoked, so building the set needs no
// signed-in user and a later account change is seen.
AccountSettingsSection::Dependencies AccountSettingsSection::Dependencies::defaults(
    std::function<void(const QString&)> go) {
  Dependencies deps;
  deps.currentUser = [] { return identityService().currentUser(); };
  deps.makeEmailAuth = makeDefaultEmailAuth;
  deps.deleteAccount = []() -> QFuture<AccountDeletionResult> {
    // The deletion service belongs to the account scope and may be absent. The caller then gets a
    // finished future with notAuthenticated and no lookup is attempted.
    if (!sl().isRegistered<AccountDeletionService>()) {
      return readyFuture(AccountDeletionResult{AccountDeletionFailureReason::notAuthenticated});
    }
    return sl().get<AccountDeletionService>().deleteAccount();
  };
  deps.openPasswordSettings = [](QWidget* context, std::function<void(bool)> onClosed) {
    PasswordSettingsScreen::Dependencies page = PasswordSettingsScreen::Dependencies::defaults();
    // The callback has to be in place before the page's dependencies are moved into showOver on
    // the next line.
    page.onClosed = std::move(onClosed);
    // Opens over the top-level window rather than the widget that asked, so context must not be
    // null.
    PasswordSettingsScreen::showOver(context->window(), std::move(page));
  };
  deps.go = std::move(go);
  return deps;
}

PasswordSettingsScreen::Dependencies PasswordSettingsScreen::Dependencies::defaults() {
  Dependencies deps;
  deps.makeEmailAuth = makeDefaultEmailAuth;
  deps.currentEmail = [] {
    const std::optional<IdentityUser> user = identityService().currentUser();
    // With no user signed in the address is an empty string, not an error.
    return user ? user->email : QString();
  };
  deps.openForgotPassword = [](QWidget* over, const QString& email, std::function<void(bool)> onClosed) {
    ForgotPasswordScreen::Options options;
    // The reset screen starts from the address the password screen hands over, not from a fresh
    // identity lookup.
    options.initialEmail = email;
    options.emailLocked = true;
    options.signInAfterReset = false;
    ForgotPasswordScreen::Dependencies reset = ForgotPasswordScreen::Dependencies::defaults([](const QString& to) {
      // The router is looked up at the moment of navigation; while there is none, the request is
      // dropped silently.
      if (AppRouter* router = appRouter()) router->go(to);
    });
    reset.onClosed = std::move(onClosed);
    ForgotPasswordScreen::showOver(over, std::move(options), std::move(reset));
  };
  deps.log = [](const QString& line) { qDebug().noquote() << line; };
  return deps;
}

}  // namespace quorvi
