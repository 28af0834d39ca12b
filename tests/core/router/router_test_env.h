#pragma once

#include "core/router/app_router.h"
#include "core/router/route_redirect.h"
#include "core/access/permission_service.h"
#include "workspace_test_support.h"

#include <QSize>
#include <QWidget>

#include <optional>

namespace quorvi::testing {

// A sign-in state and workspace context that a test sets; the redirect
// reads them through `environment()`.
struct FakeRouterWorld {
  bool signedIn = true;
  std::optional<WorkspaceContext> context;

  [[nodiscard]] RedirectEnvironment environment() {
    RedirectEnvironment env;
    env.isSignedIn = [this] { return signedIn; };
    env.workspaceContext = [this] { return context; };
    env.can = [](const WorkspaceContext& c, WorkspacePermission p) { return PermissionService().can(c, p); };
    return env;
  }

  static WorkspaceContext member(WorkspaceRole role, WorkspaceMemberStatus status,
                                 WorkspacePermissionSet permissions = {}) {
    return workspaceMember(role, status, std::move(permissions));
  }
};

// An offscreen window of `size` with the router's view across it, shown.
struct RouterWindow {
  RouterWindow(AppRouter& router, QSize size) {
    window.resize(size);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QWidget* view = router.createView(&window);
    view->setGeometry(window.rect());
    view->show();
  }
  QWidget window;
};

}  // namespace quorvi::testing
