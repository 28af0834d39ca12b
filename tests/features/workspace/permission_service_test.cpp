/*
 * Checks how permissions divide into grantable and owner-only ones, how the service answers for a
 * member, and how names from the wire are read. The tests build a membership from a role, a status
 * and a permission set and ask the service about single permissions. Whatever is absent,
 * unrecognised or not active ends in a refusal or in the weaker value.
 */
#include "core/access/permission_service.h"

#include "workspace_test_support.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using P = WorkspacePermission;
using R = WorkspaceRole;
using S = WorkspaceMemberStatus;

using quorvi::testing::workspaceMember;

// The counts alone (21 + 8 = 29) would not show a clean split, so every permission is also checked
// for being in one set and not in the other.
TEST(PermissionServiceTest, TheTwoSetsSplitAllTwentyNinePermissions) {
  EXPECT_EQ(allWorkspacePermissions().size(), 29);
  EXPECT_EQ(assistantGrantablePermissions().size(), 21);
  EXPECT_EQ(ownerOnlyPermissions().size(), 8);
  for (P p : allWorkspacePermissions()) {
    // Unequal booleans mean exactly one of the two sets holds the permission; being in both or in
    // neither fails.
    EXPECT_NE(assistantGrantablePermissions().contains(p), ownerOnlyPermissions().contains(p)) << toWire(p).toStdString();
    EXPECT_EQ(workspacePermissionFromWire(toWire(p)), p);
  }
  // These two pin the order of the sets, which their sizes do not show.
  EXPECT_EQ(assistantGrantablePermissions().values().last(), P::manageParentPortal);
  EXPECT_EQ(ownerOnlyPermissions().values().first(), P::manageWorkspace);
  EXPECT_EQ(toWire(P::changeAssistantPermissions), QStringLiteral("changeAssistantPermissions"));
  // Wire names are matched with their case, so a capital V makes the name unknown.
  EXPECT_EQ(workspacePermissionFromWire(QStringLiteral("ViewStudents")), std::nullopt);
}

// Every role and status against every permission of both sets, each with
// an empty set and with every permission held.
TEST(PermissionServiceTest, RolesTimesStatusesTimesBothSets) {
  const PermissionService service;
  for (R role : {R::owner, R::assistant}) {
    for (S status : {S::pending, S::active, S::rejected, S::disabled}) {
      for (bool holdsAll : {false, true}) {
        // An assistant with holdsAll carries the owner-only permissions as well, so the refusal
        // has to come from the service and not from a missing entry.
        const auto context = workspaceMember(role, status, holdsAll ? allWorkspacePermissions() : WorkspacePermissionSet{});
        for (P p : allWorkspacePermissions()) {
          bool expected = false;
          // Only an active member can do anything. An active owner may do everything even with an
          // empty set, while an active assistant holding all 29 gets the 21 grantable ones and is
          // refused the other 8.
          if (status == S::active) {
            expected = role == R::owner || (holdsAll && assistantGrantablePermissions().contains(p));
          }
          EXPECT_EQ(service.can(context, p), expected)
              << toWire(role).toStdString() << ' ' << toWire(status).toStdString() << ' ' << holdsAll << ' '
              << toWire(p).toStdString();
        }
      }
    }
  }
}

TEST(PermissionServiceTest, AnAssistantHoldsOnlyWhatItWasGranted) {
  const PermissionService service;
  const auto context = workspaceMember(R::assistant, S::active, {P::viewStudents, P::manageMembers});
  EXPECT_TRUE(service.can(context, P::viewStudents));
  EXPECT_FALSE(service.can(context, P::createStudents));
  EXPECT_FALSE(service.can(context, P::manageMembers));  // owner-only, even when sent
  EXPECT_FALSE(service.can(std::optional<WorkspaceContext>(), P::viewStudents));
}

TEST(PermissionServiceTest, ListsDropUnknownNamesAndCollapseDuplicates) {
  const QJsonArray list = {QStringLiteral("viewStudents"), QStringLiteral("bogus"), QStringLiteral("viewStudents"),
                           QStringLiteral("addPayments"), 7};
  const WorkspacePermissionSet read = workspacePermissionsFromWire(list);
  // Compared as a list, so order counts here: the repeated name appears once, and the unknown name
  // and the number 7 are gone.
  EXPECT_EQ(read.values(), (QList<P>{P::viewStudents, P::addPayments}));
  EXPECT_EQ(read, (WorkspacePermissionSet{P::addPayments, P::viewStudents}));  // order does not count
}

// Unknown text falls back to the value with fewer rights: assistant for a role, pending for a
// status. Matching is exact, so Owner with a capital is not the owner.
TEST(PermissionServiceTest, UnrecognisedRoleAndStatusTextsFailClosed) {
  EXPECT_EQ(workspaceRoleFromWire(QStringLiteral("Owner")), R::assistant);
  EXPECT_EQ(workspaceRoleFromWire(QString()), R::assistant);
  EXPECT_EQ(workspaceRoleFromWire(QStringLiteral("owner")), R::owner);
  EXPECT_EQ(workspaceMemberStatusFromWire(QStringLiteral("ACTIVE")), S::pending);
  EXPECT_EQ(workspaceMemberStatusFromWire(QStringLiteral("disabled")), S::disabled);
}

}  // namespace
}  // namespace quorvi
