/*
 * Ties each preset to an id and a permission bundle, and finds a preset again from either.
 * permissions() cuts a bundle down to what an available set supports, and match() compares against
 * that result, so a set is recognised reliably only with the available set it was filled from.
 * Both searches walk all(), whose order settles ties.
 */
#include "features/workspace/domain/secretary_role_preset.h"

#include "features/workspace/domain/workspace_permission_catalog.h"

namespace quorvi::secretary_role_preset {

// A preset missing from this list could not be found by fromId or match.
const QList<SecretaryRolePreset>& all() {
  static const QList<SecretaryRolePreset> presets{SecretaryRolePreset::reception, SecretaryRolePreset::classAssistant,
                                                  SecretaryRolePreset::cashier, SecretaryRolePreset::fullAccess};
  return presets;
}

QString id(SecretaryRolePreset preset) {
  switch (preset) {
    case SecretaryRolePreset::reception:
      return QStringLiteral("reception");
    case SecretaryRolePreset::classAssistant:
      return QStringLiteral("classAssistant");
    case SecretaryRolePreset::cashier:
      return QStringLiteral("cashier");
    case SecretaryRolePreset::fullAccess:
      return QStringLiteral("fullAccess");
  }
  // Reached only by a value outside the enumeration, which gets a null string.
  return {};
}

std::optional<SecretaryRolePreset> fromId(const QString& text) {
  for (SecretaryRolePreset preset : all()) {
    if (id(preset) == text) return preset;
  }
  return std::nullopt;
}

const WorkspacePermissionSet& bundle(SecretaryRolePreset preset) {
  using P = WorkspacePermission;
  static const WorkspacePermissionSet reception{P::viewStudents, P::createStudents, P::editStudents,
                                                P::viewGroups,   P::viewSessions,   P::manageAttendance};
  static const WorkspacePermissionSet classAssistant{P::viewStudents,     P::viewGroups, P::viewSessions,
                                                     P::manageSessions,   P::manageAttendance,
                                                     P::viewExams,        P::manageExams,
                                                     P::manageParentReports};
  static const WorkspacePermissionSet cashier{P::viewStudents, P::viewGroups, P::viewPayments, P::addPayments,
                                              P::viewReports};
  switch (preset) {
    case SecretaryRolePreset::reception:
      return reception;
    case SecretaryRolePreset::classAssistant:
      return classAssistant;
    case SecretaryRolePreset::cashier:
      return cashier;
    // Has no list of its own, so it follows any change to the grantable set.
    case SecretaryRolePreset::fullAccess:
      break;
  }
  return assistantGrantablePermissions();
}

WorkspacePermissionSet permissions(SecretaryRolePreset preset, const WorkspacePermissionSet& available) {
  return WorkspacePermissionCatalog::normalize(bundle(preset), available);
}

std::optional<SecretaryRolePreset> match(const WorkspacePermissionSet& wanted, const WorkspacePermissionSet& available) {
  // Needed because every bundle shrinks to nothing when nothing is available, and the first preset
  // would then match.
  if (wanted.isEmpty()) return std::nullopt;
  // Cut-down bundles can coincide: with only viewStudents and viewGroups available, reception,
  // classAssistant and cashier all become that pair, and reception wins.
  for (SecretaryRolePreset preset : all()) {
    // Sets compare by their members, whatever their order.
    if (permissions(preset, available) == wanted) return preset;
  }
  return std::nullopt;
}

}  // namespace quorvi::secretary_role_preset
