/*
 * Decides whether a navigation may go ahead or must be sent elsewhere, by running a fixed ladder
 * of checks and returning the first redirect found. Membership state comes first, then role, area
 * and finally student permissions. Nothing is stored between calls.
 */
#include "core/router/workspace_route_guard.h"

#include <array>

namespace quorvi {

namespace {

// Compared whole, so pages below these are not open. /workspace/team must stay listed: it is the
// redirect target and would otherwise redirect to itself.
constexpr std::array<QStringView, 7> kOpenWhileNotActive = {
    u"/post-login-loading", u"/database-recovery", u"/workspace/team", u"/workspace/invite",
    u"/workspace/join",     u"/profile",           u"/edit-profile",
};

// Each area includes the paths below it. /dashboard must stay, since refused assistants are sent
// there.
constexpr std::array<QStringView, 7> kAssistantAreas = {
    u"/dashboard", u"/students", u"/profile", u"/edit-profile", u"/workspace", u"/post-login-loading",
    u"/database-recovery",
};

}  // namespace

bool WorkspaceRouteGuard::isAtOrBelow(QStringView location, QStringView area) {
  if (location == area) return true;
  // The size test keeps at() in range, and the slash test keeps /students-old out of /students:
  // its character at index 9 is '-'.
  return location.size() > area.size() && location.startsWith(area) && location.at(area.size()) == u'/';
}

bool WorkspaceRouteGuard::isAssistantAllowed(QStringView location) {
  for (QStringView area : kAssistantAreas) {
    if (isAtOrBelow(location, area)) return true;
  }
  return false;
}

bool WorkspaceRouteGuard::isStudentsRoute(QStringView location) { return isAtOrBelow(location, u"/students"); }

bool WorkspaceRouteGuard::isStudentsAddRoute(QStringView location) {
  return location == u"/students/add" || location.startsWith(u"/students/add?");
}

std::optional<QString> WorkspaceRouteGuard::resolve(const QString& location,
                                                    const std::optional<WorkspaceContext>& context, const Can& can,
                                                    bool carriesStudent) {
  if (!context) return std::nullopt;
  if (!context->isActive()) {
    for (QStringView open : kOpenWhileNotActive) {
      if (location == open) return std::nullopt;
    }
    return QStringLiteral("/workspace/team");
  }
  // Owners skip the rest only after the active check; every other role follows the assistant
  // rules.
  if (context->role == WorkspaceRole::owner) return std::nullopt;

  const auto may = [&](WorkspacePermission p) { return can && can(*context, p); };
  const QString dashboard = QStringLiteral("/dashboard");
  if (!isAssistantAllowed(location)) return dashboard;
  // Covers /students/add too, so adding needs viewStudents as well as the permission below.
  if (isStudentsRoute(location) && !may(WorkspacePermission::viewStudents)) return dashboard;
  // The add form edits the student it is handed, and creates one otherwise:
  // each mode needs its own permission.
  if (isStudentsAddRoute(location)) {
    const WorkspacePermission needed =
        carriesStudent ? WorkspacePermission::editStudents : WorkspacePermission::createStudents;
    if (!may(needed)) return dashboard;
  }
  return std::nullopt;
}

}  // namespace quorvi
