#pragma once

#include "core/access/workspace_permission.h"

#include <QList>

namespace quorvi {

/// The groups of grantable permissions shown together in the editors. The
/// modules cover exactly the 21 grantable permissions.
enum class WorkspacePermissionModule { students, groups, sessions, exams, payments, finance, reports, parents };

/// The dependencies between permissions and their modules, with the set
/// operations every permission editor uses so that a chosen set stays
/// closed under its requirements. All operations are pure.
class WorkspacePermissionCatalog final {
public:
  WorkspacePermissionCatalog() = delete;

  /// The eight modules, in order.
  [[nodiscard]] static const QList<WorkspacePermissionModule>& modules();
  /// The module's member permissions, in order.
  [[nodiscard]] static const WorkspacePermissionSet& membersOf(WorkspacePermissionModule module);
  /// The permissions this one needs directly.
  [[nodiscard]] static const WorkspacePermissionSet& directRequirementsOf(WorkspacePermission permission);

  /// Every permission reachable through the requirements, the permission
  /// itself excluded, in order of discovery.
  [[nodiscard]] static WorkspacePermissionSet requirementsOf(WorkspacePermission permission);
  /// Every permission, in permission order, that needs this one.
  [[nodiscard]] static WorkspacePermissionSet dependentsOf(WorkspacePermission permission);
  /// `available` holds the permission and all of its requirements.
  [[nodiscard]] static bool isGrantable(WorkspacePermission permission, const WorkspacePermissionSet& available);
  /// `current`, then the permission, then its requirements; `current`
  /// unchanged when the permission is not grantable against `available`.
  [[nodiscard]] static WorkspacePermissionSet grant(const WorkspacePermissionSet& current,
                                                    WorkspacePermission permission,
                                                    const WorkspacePermissionSet& available);
  /// `current` without the permission and all of its dependents; its
  /// requirements stay.
  [[nodiscard]] static WorkspacePermissionSet revoke(const WorkspacePermissionSet& current,
                                                     WorkspacePermission permission);
  /// Each grantable permission of `permissions`, in order, with its
  /// requirements; the others are dropped.
  [[nodiscard]] static WorkspacePermissionSet normalize(const WorkspacePermissionSet& permissions,
                                                        const WorkspacePermissionSet& available);
  /// The modules, in module order, with at least one member in `permissions`.
  [[nodiscard]] static QList<WorkspacePermissionModule> modulesWithAccess(const WorkspacePermissionSet& permissions);
};

}  // namespace quorvi
