/*
 * Holds the rules of which permission needs which others, and edits permission sets so that those
 * needs stay met. A lazily built table lists direct requirements; requirementsOf follows it to the
 * end, and dependentsOf inverts that result. Granting and normalising add requirements after
 * checking them against an available set, while revoking removes dependents. The functions return
 * new sets and leave their arguments unchanged.
 */
#include "features/workspace/domain/workspace_permission_catalog.h"

#include <array>

namespace quorvi {

namespace {

using CatalogPermission = WorkspacePermission;

// Entries are indexed by the permission's numeric value, which must therefore stay below
// kWorkspacePermissionCount. A permission not listed here, such as viewStudents, keeps an empty
// set and needs nothing.
std::array<WorkspacePermissionSet, kWorkspacePermissionCount> buildDirectRequirements() {
  std::array<WorkspacePermissionSet, kWorkspacePermissionCount> table;
  const auto needs = [&](CatalogPermission p, WorkspacePermissionSet required) { table[static_cast<size_t>(p)] = std::move(required); };
  needs(CatalogPermission::createStudents, {CatalogPermission::viewStudents});
  needs(CatalogPermission::editStudents, {CatalogPermission::viewStudents});
  needs(CatalogPermission::deleteStudents, {CatalogPermission::viewStudents});
  needs(CatalogPermission::manageGroups, {CatalogPermission::viewGroups});
  needs(CatalogPermission::manageSessions, {CatalogPermission::viewSessions});
  // Needs two permissions directly, one from the sessions module and one from the students module.
  needs(CatalogPermission::manageAttendance, {CatalogPermission::viewSessions, CatalogPermission::viewStudents});
  needs(CatalogPermission::manageExams, {CatalogPermission::viewExams});
  needs(CatalogPermission::viewPayments, {CatalogPermission::viewStudents});
  needs(CatalogPermission::addPayments, {CatalogPermission::viewPayments});
  needs(CatalogPermission::editPayments, {CatalogPermission::viewPayments});
  // Only the next step is listed, as the rest follows by walking the table: manageFinance leads to
  // viewFinance, then viewPayments, then viewStudents.
  needs(CatalogPermission::viewFinance, {CatalogPermission::viewPayments});
  needs(CatalogPermission::manageFinance, {CatalogPermission::viewFinance});
  needs(CatalogPermission::exportReports, {CatalogPermission::viewReports});
  needs(CatalogPermission::manageParentReports, {CatalogPermission::viewStudents});
  needs(CatalogPermission::manageCertificates, {CatalogPermission::viewStudents});
  needs(CatalogPermission::manageParentPortal, {CatalogPermission::viewStudents});
  return table;
}

// Built on the first call and kept for the life of the program, so references into it stay valid.
const std::array<WorkspacePermissionSet, kWorkspacePermissionCount>& directRequirementTable() {
  static const auto table = buildDirectRequirements();
  return table;
}

}  // namespace

const QList<WorkspacePermissionModule>& WorkspacePermissionCatalog::modules() {
  using M = WorkspacePermissionModule;
  // This order is also the order of the result of modulesWithAccess.
  static const QList<M> all = {M::students, M::groups,  M::sessions, M::exams,
                               M::payments, M::finance, M::reports,  M::parents};
  return all;
}

const WorkspacePermissionSet& WorkspacePermissionCatalog::membersOf(WorkspacePermissionModule module) {
  // Rows are picked by the module's numeric value, so they must follow the order in which the
  // enumeration declares its modules. Reordering one without the other would give modules the
  // wrong permissions.
  static const std::array<WorkspacePermissionSet, 8> members = {
      WorkspacePermissionSet{CatalogPermission::viewStudents, CatalogPermission::createStudents, CatalogPermission::editStudents, CatalogPermission::deleteStudents},
      WorkspacePermissionSet{CatalogPermission::viewGroups, CatalogPermission::manageGroups},
      WorkspacePermissionSet{CatalogPermission::viewSessions, CatalogPermission::manageSessions, CatalogPermission::manageAttendance},
      WorkspacePermissionSet{CatalogPermission::viewExams, CatalogPermission::manageExams},
      WorkspacePermissionSet{CatalogPermission::viewPayments, CatalogPermission::addPayments, CatalogPermission::editPayments},
      WorkspacePermissionSet{CatalogPermission::viewFinance, CatalogPermission::manageFinance},
      WorkspacePermissionSet{CatalogPermission::viewReports, CatalogPermission::exportReports},
      WorkspacePermissionSet{CatalogPermission::manageParentReports, CatalogPermission::manageCertificates, CatalogPermission::manageParentPortal},
  };
  return members[static_cast<size_t>(module)];
}

const WorkspacePermissionSet& WorkspacePermissionCatalog::directRequirementsOf(WorkspacePermission permission) {
  return directRequirementTable()[static_cast<size_t>(permission)];
}

// Collects direct and indirect requirements with a stack instead of recursion. For addPayments it
// finds viewPayments, then viewStudents; the permission itself is not part of the result.
WorkspacePermissionSet WorkspacePermissionCatalog::requirementsOf(WorkspacePermission permission) {
  WorkspacePermissionSet found;
  QList<WorkspacePermission> stack(directRequirementsOf(permission).values());
  while (!stack.isEmpty()) {
    const WorkspacePermission next = stack.takeLast();
    // Skips a requirement reached by a second path, and would also end the walk if the table ever
    // held a cycle.
    if (found.contains(next)) continue;
    found.insert(next);
    stack.append(directRequirementsOf(next).values());
  }
  return found;
}

// Finds indirect dependents too, by testing each candidate's full requirements: viewPayments
// yields addPayments, editPayments, viewFinance and manageFinance.
WorkspacePermissionSet WorkspacePermissionCatalog::dependentsOf(WorkspacePermission permission) {
  WorkspacePermissionSet dependents;
  for (WorkspacePermission candidate : allWorkspacePermissions()) {
    if (requirementsOf(candidate).contains(permission)) dependents.insert(candidate);
  }
  return dependents;
}

// Having the permission itself available is not enough: addPayments also needs viewPayments and
// viewStudents there.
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
  // A refused grant is not reported as an error; the caller simply gets the current set back.
  if (!isGrantable(permission, available)) return current;
  WorkspacePermissionSet granted = current;
  granted.insert(permission);
  // isGrantable has already established that these are available, so the additions stay within
  // `available`.
  for (WorkspacePermission required : requirementsOf(permission)) granted.insert(required);
  return granted;
}

WorkspacePermissionSet WorkspacePermissionCatalog::revoke(const WorkspacePermissionSet& current,
                                                          WorkspacePermission permission) {
  WorkspacePermissionSet revoked = current;
  revoked.remove(permission);
  // Dependents must go as well, or the set would hold permissions whose needs are unmet. Revoking
  // viewStudents from viewStudents, createStudents and viewGroups leaves only viewGroups.
  for (WorkspacePermission dependent : dependentsOf(permission)) revoked.remove(dependent);
  return revoked;
}

// Builds the result from nothing, so what cannot be granted drops out and missing requirements are
// filled in. From addPayments alone it makes addPayments, viewPayments and viewStudents if all
// three are available, and an empty set if viewStudents is not.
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

// One permission from a module is enough to include it, even one that is not a view permission.
QList<WorkspacePermissionModule> WorkspacePermissionCatalog::modulesWithAccess(
    const WorkspacePermissionSet& permissions) {
  QList<WorkspacePermissionModule> found;
  for (WorkspacePermissionModule module : modules()) {
    for (WorkspacePermission member : membersOf(module)) {
      if (permissions.contains(member)) {
        found.append(module);
        // Stops at the first hit, so a module is listed once however many of its permissions are
        // held.
        break;
      }
    }
  }
  return found;
}

}  // namespace quorvi
