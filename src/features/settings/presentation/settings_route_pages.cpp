/*
 * Turns settings routes into screens, each created under the given parent and wired to the router
 * through callbacks. The callbacks written here hold the router in a QPointer and do nothing once
 * it is gone; popOrGo and goThrough supply the others. The two backup pages first ask the service
 * locator for the backup service and otherwise return the placeholder page.
 */
#include "features/settings/presentation/settings_route_pages.h"

#include "features/settings/presentation/card_settings/card_settings_screen.h"
#include <QPointer>

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/services/backup_restore_service.h"
#include "features/settings/presentation/backup_management/backup_management_screen.h"
#include "features/settings/presentation/cloud_backup/cloud_backup_card.h"
#include "features/settings/presentation/data_backup/data_and_backup_screen.h"
#include "features/settings/presentation/help/about_app_screen.h"
#include "features/settings/presentation/help/help_center_screen.h"
#include "features/settings/presentation/help/privacy_policy_screen.h"
#include "features/settings/presentation/profile_screen.h"

#include <QPointer>

namespace quorvi {

QWidget* backupManagementRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // Asked on every build, so a service registered later counts the next time the page is built.
  if (!sl().isRegistered<BackupRestoreService>()) return placeholderPage()(router, state, parent);
  return new BackupManagementScreen(BackupManagementScreen::Dependencies::defaults(popOrGo(router)), parent);
}

QWidget* dataBackupRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<BackupRestoreService>()) return placeholderPage()(router, state, parent);
  // Becomes null when the router is destroyed, where a captured reference would dangle.
  QPointer<AppRouter> guard(&router);
  DataAndBackupScreen::Navigation navigation;
  navigation.push = [guard](const QString& location, std::function<void()> closed) {
    if (!guard) return;
    // The result passed to this callback is ignored; the screen is only told through `closed`,
    // which may be empty.
    guard->push(location, {}, [closed = std::move(closed)](const std::any&) {
      if (closed) closed();
    });
  };
  navigation.go = goThrough(router);
  navigation.back = popOrGo(router);
  // A factory, so the card is created when the screen asks for it. Its own `parent` parameter
  // hides the outer one, which puts the card under the widget named in that call.
  DataAndBackupScreen::CloudCardFactory cloudCard = [](std::function<void()> onStatusChanged, QWidget* parent) -> QWidget* {
    return new CloudBackupCard(std::move(onStatusChanged), parent);
  };
  return new DataAndBackupScreen(DataAndBackupScreen::defaults(std::move(navigation), std::move(cloudCard)), parent);
}

QWidget* profileRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  return new ProfileScreen(ProfileScreen::Dependencies::defaults(
                               [guard](const QString& to) {
                                 if (guard) guard->push(to);
                               },
                               popOrGo(router), goThrough(router)),
                           parent);
}

// The help, about and privacy pages need nothing of the account.
QWidget* helpCenterRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new HelpCenterScreen(HelpCenterScreen::Dependencies::defaults(popOrGo(router)), parent);
}

QWidget* aboutAppRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new AboutAppScreen(AboutAppScreen::Dependencies::defaults(popOrGo(router)), parent);
}

QWidget* cardSettingsRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  auto* screen = new CardSettingsScreen(CardSettingsScreen::Dependencies::defaults([guard](std::optional<bool> result) {
                                          if (!guard) return;
                                          // The test is whether a value is present, not what it
                                          // is: false calls pop(false), and only an empty optional
                                          // calls the plain pop().
                                          const bool closed = result ? guard->pop(*result) : guard->pop();
                                          // When the pop reports false, the router goes to the
                                          // profile page instead, so closing still leads
                                          // somewhere.
                                          if (!closed) guard->go(QStringLiteral("/profile"));
                                        }),
                                        parent);
  // A pop from anywhere (Escape, the window's back) asks first while dirty.
  QPointer<CardSettingsScreen> page(screen);
  // Holds the screen weakly, so the guard does not depend on its lifetime; once the screen is gone
  // it answers true and cannot block a pop.
  setPopGuard(screen, [page] { return !page || page->allowPop(); });
  return screen;
}

QWidget* privacyPolicyRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new PrivacyPolicyScreen(popOrGo(router), parent);
}

}  // namespace quorvi
