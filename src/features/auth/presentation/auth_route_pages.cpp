/*
 * Creates the screen for each sign-in route and gives it default services along with a way to
 * navigate through the router.
 */
#include "features/auth/presentation/auth_route_pages.h"

#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/post_login_loading_screen.h"

#include <QPointer>

namespace quorvi {

QWidget* loginRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new LoginScreen(LoginScreen::Dependencies::defaults(goThrough(router)), parent);
}

QWidget* emailAuthRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // Without a match the screen opens in sign-in mode.
  const bool signUp = state.queryEquals(QStringLiteral("mode"), u"signup");
  return new EmailAuthScreen(signUp, EmailAuthScreen::Dependencies::defaults(goThrough(router)), parent);
}

QWidget* postLoginLoadingRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  // The pointer turns null when the router is destroyed, so a navigation that comes late is
  // dropped instead of reaching a dead object.
  QPointer<AppRouter> guard(&router);
  return new PostLoginLoadingScreen(PostLoginServices::defaults([guard](const QString& to, const QVariant& extra) {
                                      if (!guard) return;
                                      // An invalid QVariant means that no extra was given;
                                      // toString() would turn it into an empty string, so the
                                      // router is called without that argument.
                                      if (extra.isValid()) {
                                        guard->go(to, extra.toString());
                                      } else {
                                        guard->go(to);
                                      }
                                    }),
                                    parent);
}

}  // namespace quorvi
