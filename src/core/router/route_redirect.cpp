/*
 * Works out where a navigation should go instead, or none when it may proceed. The first matching
 * rule wins: portal paths, sign-in, the invite and join paths, then the workspace guard for
 * signed-in users. The environment's lambdas look up the user, the context and the permission at
 * each call, so this code caches none of them.
 */
#include "core/router/route_redirect.h"

#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "core/router/current_workspace_context.h"
#include "core/router/workspace_route_guard.h"
#include "core/access/permission_service.h"

#include <array>

namespace quorvi {

namespace {

// Compared as whole paths, not as prefixes, which is why "/login/email" has its own entry beside
// "/login". A signed-out "/groups/7" matches none of them and goes to "/login".
constexpr std::array<QStringView, 4> kOpenWithoutSignIn = {u"/splash", u"/onboarding", u"/login", u"/login/email"};

bool openWithoutSignIn(const QString& path) {
  for (QStringView open : kOpenWithoutSignIn) {
    if (path == open) return true;
  }
  return false;
}

}  // namespace

std::optional<QString> appRedirect(const RedirectInput& input,
                                   const std::function<bool(const WorkspaceContext&, WorkspacePermission)>& can) {
  const QString& path = input.path;
  // The guardian's portal link opens for everyone; "/p/" without a token
  // arrives here without its trailing slash.
  if (path.startsWith(u"/p/") || path == u"/p") return std::nullopt;
  if (!input.signedIn && !openWithoutSignIn(path)) return QStringLiteral("/login");
  if (input.signedIn && path == u"/login") return QStringLiteral("/post-login-loading");
  if (path == u"/workspace/invite" || path == u"/workspace/join") {
    return input.signedIn ? QStringLiteral("/dashboard") : QStringLiteral("/login");
  }
  if (input.signedIn) {
    if (auto to = WorkspaceRouteGuard::resolve(path, input.context, can, input.carriesStudent)) return to;
  }
  return std::nullopt;
}

RedirectEnvironment appRedirectEnvironment() {
  RedirectEnvironment env;
  env.isSignedIn = [] { return identityService().currentUser().has_value(); };
  env.workspaceContext = [] { return currentWorkspaceContext(); };
  env.can = [](const WorkspaceContext& context, WorkspacePermission permission) {
    return PermissionService().can(context, permission);
  };
  return env;
}

}  // namespace quorvi
