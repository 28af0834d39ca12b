/*
 * Checks the rules that tie permissions to the ones they require, and the modules that group them.
 * Granting adds the requirements, revoking removes the dependents, and normalizing does the adding
 * for a whole set after dropping what is not available. A table pins single results in order; a
 * second test runs a long series of grants and revokes and checks after each step that no held
 * permission lacks a requirement.
 */
#include "features/workspace/domain/workspace_permission_catalog.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using P = WorkspacePermission;
using M = WorkspacePermissionModule;
using C = WorkspacePermissionCatalog;

// The set is taken by value, so the caller's set stays as it was.
WorkspacePermissionSet withoutPermission(WorkspacePermissionSet set, P p) {
  set.remove(p);
  return set;
}

// The 21 grantable permissions less two, which leaves 19.
WorkspacePermissionSet teamScreenPermissions() {
  return withoutPermission(withoutPermission(assistantGrantablePermissions(), P::manageFinance),
                           P::manageParentPortal);
}

struct CatalogCase {
  const char* name;
  WorkspacePermissionSet result;
  QList<P> expected;  // in order
};

// Granting is all or nothing: viewFinance needs viewPayments, so when that is not available the
// current set comes back unchanged. Normalizing instead drops the single entry: from addPayments
// and manageFinance it keeps addPayments, adds viewPayments and viewStudents, and leaves
// manageFinance out.
TEST(WorkspacePermissionCatalogTest, TheCatalogsCases) {
  const WorkspacePermissionSet all21 = assistantGrantablePermissions();
  const WorkspacePermissionSet noManageFinance = withoutPermission(all21, P::manageFinance);
  const WorkspacePermissionSet noViewPayments = withoutPermission(all21, P::viewPayments);
  const WorkspacePermissionSet current{P::viewGroups};
  const std::vector<CatalogCase> cases = {
      {"requirements of manageFinance", C::requirementsOf(P::manageFinance),
       {P::viewFinance, P::viewPayments, P::viewStudents}},
      {"requirements of viewStudents", C::requirementsOf(P::viewStudents), {}},
      {"requirements of manageWorkspace", C::requirementsOf(P::manageWorkspace), {}},
      {"grant addPayments to nothing", C::grant({}, P::addPayments, all21),
       {P::addPayments, P::viewPayments, P::viewStudents}},
      {"grant manageFinance when not available", C::grant(current, P::manageFinance, noManageFinance),
       {P::viewGroups}},
      {"grant viewFinance without viewPayments", C::grant(current, P::viewFinance, noViewPayments), {P::viewGroups}},
      {"revoke viewStudents", C::revoke({P::viewStudents, P::viewPayments, P::addPayments, P::viewGroups}, P::viewStudents),
       {P::viewGroups}},
      {"revoke a dependent keeps requirements", C::revoke({P::viewPayments, P::addPayments, P::viewStudents}, P::addPayments),
       {P::viewPayments, P::viewStudents}},
      {"normalize drops what is not available",
       C::normalize({P::addPayments, P::manageFinance}, noManageFinance),
       {P::addPayments, P::viewPayments, P::viewStudents}},
      {"normalize drops owner-only", C::normalize({P::manageMembers, P::viewGroups}, teamScreenPermissions()),
       {P::viewGroups}},
      {"dependents of viewStudents", C::dependentsOf(P::viewStudents),
       {P::createStudents, P::editStudents, P::deleteStudents, P::manageAttendance, P::viewPayments, P::addPayments,
        P::editPayments, P::viewFinance, P::manageFinance, P::manageCertificates, P::manageParentReports,
        P::manageParentPortal}},
      {"dependents of viewSessions", C::dependentsOf(P::viewSessions), {P::manageSessions, P::manageAttendance}},
      {"dependents of viewPayments", C::dependentsOf(P::viewPayments),
       {P::addPayments, P::editPayments, P::viewFinance, P::manageFinance}},
      {"dependents of manageFinance", C::dependentsOf(P::manageFinance), {}},
  };
  // Comparing values() as lists makes the order part of the expectation: a granted permission
  // comes before the requirements it pulled in.
  for (const auto& c : cases) EXPECT_EQ(c.result.values(), c.expected) << c.name;
}

// The invariant is that every held permission has all its requirements in the same set, also
// halfway through the series and not only at its end.
TEST(WorkspacePermissionCatalogTest, GrantAndRevokeKeepSetsClosedUnderRequirements) {
  const WorkspacePermissionSet available = teamScreenPermissions();
  WorkspacePermissionSet set;
  for (P p : available) {
    set = C::grant(set, p, available);
    for (P held : set) {
      for (P required : C::requirementsOf(held)) EXPECT_TRUE(set.contains(required));
    }
  }
  // A revoke may already have taken later entries of this loop with it, so revoking a permission
  // that is no longer held has to work and change nothing that breaks the invariant.
  for (P p : available) {
    set = C::revoke(set, p);
    for (P held : set) {
      for (P required : C::requirementsOf(held)) EXPECT_TRUE(set.contains(required));
    }
  }
  EXPECT_TRUE(set.isEmpty());
}

TEST(WorkspacePermissionCatalogTest, ModulesCoverTheGrantablePermissions) {
  WorkspacePermissionSet covered;
  for (M module : C::modules()) {
    for (P p : C::membersOf(module)) covered.insert(p);
  }
  // Set equality works both ways: no grantable permission lacks a module, and no module contains
  // an owner-only one.
  EXPECT_EQ(covered, assistantGrantablePermissions());
  EXPECT_EQ(C::membersOf(M::parents).values(),
            (QList<P>{P::manageParentReports, P::manageCertificates, P::manageParentPortal}));
  // The result follows the order of the modules, not of the input: exportReports is given first,
  // yet students comes before reports.
  EXPECT_EQ(C::modulesWithAccess({P::exportReports, P::viewStudents}), (QList<M>{M::students, M::reports}));
  EXPECT_TRUE(C::modulesWithAccess({}).isEmpty());
  // An owner-only permission belongs to no module, so holding it opens none.
  EXPECT_TRUE(C::modulesWithAccess({P::manageMembers}).isEmpty());
}

}  // namespace
}  // namespace quorvi
