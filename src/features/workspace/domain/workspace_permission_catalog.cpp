#include "features/workspace/domain/workspace_permission_catalog.h"

#include <array>

namespace quorvi {

namespace {

using P = WorkspacePermission;

std::array<WorkspacePermissionSet, kWorkspacePermissionCount> buildDirectRequirements() {
  std::array<WorkspacePermissionSet, kWorkspacePermissionCount> table;
  const auto needs = [&](P p, WorkspacePermissionSet required) { table[static_cast<size_t>(p)] = std::move(required); };
  needs(P::createStudents, {P::viewStudents});
  needs(P::editStudents, {P::viewStudents});
  needs(P::deleteStudents, {P::viewStudents});
  needs(P::manageGroups, {P::viewGroups});
  needs(P::manageSessions, {P::viewSessions});
  needs(P::manageAttendance, {P::viewSessions, P::viewStudents});
  needs(P::manageExams, {P::viewExams});
  needs(P::viewPayments, {P::viewStudents});
  needs(P::addPayments, {P::viewPayments});
  needs(P::editPayments, {P::viewPayments});
  needs(P::viewFinance, {P::viewPayments});
  needs(P::manageFinance, {P::viewFinance});
  needs(P::exportReports, {P::viewReports});
  needs(P::manageParentReports, {P::viewStudents});
  needs(P::manageCertificates, {P::viewStudents});
  needs(P::manageParentPortal, {P::viewStudents});
  return table;
}

const std::array<WorkspacePermissionSet, kWorkspacePermissionCount>& directRequirementTable() {
  static const auto table = buildDirectRequirements();
  return table;
}

}  // namespace

const QList<WorkspacePermissionModule>& WorkspacePermissionCatalog::modules() {
  using M = WorkspacePermissionModule;
  static const QList<M> all = {M::students, M::groups,  M::sessions, M::exams,
                               M::payments, M::finance, M::reports,  M::parents};
  return all;
}

const WorkspacePermissionSet& WorkspacePermissionCatalog::membersOf(WorkspacePermissionModule module) {
  static const std::array<WorkspacePermissionSet, 8> members = {
      WorkspacePermissionSet{P::viewStudents, P::createStudents, P::editStudents, P::deleteStudents},
      WorkspacePermissionSet{P::viewGroups, P::manageGroups},
      WorkspacePermissionSet{P::viewSessions, P::manageSessions, P::manageAttendance},
      WorkspacePermissionSet{P::viewExams, P::manageExams},
      WorkspacePermissionSet{P::viewPayments, P::addPayments, P::editPayments},
      WorkspacePermissionSet{P::viewFinance, P::manageFinance},
      WorkspacePermissionSet{P::viewReports, P::exportReports},
      WorkspacePermissionSet{P::manageParentReports, P::manageCertificates, P::manageParentPortal},
  };
  return members[static_cast<size_t>(module)];
}

const WorkspacePermissionSet& WorkspacePermissionCatalog::directRequirementsOf(WorkspacePermission permission) {
  return directRequirementTable()[static_cast<size_t>(permission)];
}

WorkspacePermissionSet WorkspacePermissionCatalog::requirementsOf(WorkspacePermission permission) {
  WorkspacePermissionSet found;
  QList<WorkspacePermission> stack(directRequirementsOf(permission).values());
  while (!stack.isEmpty()) {
    const WorkspacePermission next = stack.takeLast();
    if (found.contains(next)) continue;
    found.insert(next);
    stack.append(directRequirementsOf(next).values());
  }
  return found;
}

WorkspacePermissionSet WorkspacePermissionCatalog::dependentsOf(WorkspacePermission permission) {
  WorkspacePermissionSet dependents;
  for (WorkspacePermission candidate : allWorkspacePermissions()) {
    if (requirementsOf(candidate).contains(permission)) dependents.insert(candidate);
  }
  return dependents;
}

bool WorkspacePermissionCatalog::isGrantable(WorkspacePermission permission, const WorkspacePermissionSet& available) {
  if (!available.contains(permission)) return false;
  for (WorkspacePermission required : requirementsOf(permission)) {
    if (!available.contains(required)) return false;
  }
  return true;
}

WorkspacePermissionSet WorkspacePermissionCatalog::grant(const WorkspacePermissionSet& current,
                                                         WorkspacePermission permission,
                                                         const WorkspacePermissionSet& available) {
  if (!isGrantable(permission, available)) return current;
  WorkspacePermissionSet granted = current;
  granted.insert(permission);
  for (WorkspacePermission required : requirementsOf(permission)) granted.insert(required);
  return granted;
}

WorkspacePermissionSet WorkspacePermissionCatalog::revoke(const WorkspacePermissionSet& current,
                                                          WorkspacePermission permission) {
  WorkspacePermissionSet revoked = current;
  revoked.remove(permission);
  for (WorkspacePermission dependent : dependentsOf(permission)) revoked.remove(dependent);
  return revoked;
}

WorkspacePermissionSet WorkspacePermissionCatalog::normalize(const WorkspacePermissionSet& permissions,
                                                             const WorkspacePermissionSet& available) {
  WorkspacePermissionSet normalized;
  for (WorkspacePermission p : permissions) {
    if (!isGrantable(p, available)) continue;
    normalized.insert(p);
    for (WorkspacePermission required : requirementsOf(p)) normalized.insert(required);
  }
  return normalized;
}

QList<WorkspacePermissionModule> WorkspacePermissionCatalog::modulesWithAccess(
    const WorkspacePermissionSet& permissions) {
  QList<WorkspacePermissionModule> found;
  for (WorkspacePermissionModule module : modules()) {
    for (WorkspacePermission member : membersOf(module)) {
      if (permissions.contains(member)) {
        found.append(module);
        break;
      }
    }
  }
  return found;
}

}  // namespace quorvi
