#pragma once

#include "core/access/workspace_permission.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/workspace/domain/secretary_role_preset.h"
#include "features/workspace/domain/workspace_permission_catalog.h"

#include <QColor>
#include <QList>
#include <QString>

namespace quorvi {

class AppLocalizations;

/// Amber marks what is sensitive, waiting or running out.
inline constexpr QRgb kSecretaryAmber = 0xFFE08E0B;
/// Green marks an active member.
inline constexpr QRgb kSecretaryGreen = 0xFF1C9A66;

/// The 19 permissions the team screens offer to an assistant: the grantable
/// ones less manageFinance and manageParentPortal, in permission order.
[[nodiscard]] WorkspacePermissionSet grantableAssistantPermissions();
/// The five permissions marked sensitive wherever permissions are shown.
[[nodiscard]] const WorkspacePermissionSet& sensitivePermissions();

struct WorkspacePermissionLabel {
  /// An owner-only permission is named by its wire name.
  [[nodiscard]] static QString label(WorkspacePermission permission, const AppLocalizations& l10n);
  /// Empty for an owner-only permission.
  [[nodiscard]] static QString description(WorkspacePermission permission, const AppLocalizations& l10n);
};

struct WorkspacePermissionModuleLabel {
  [[nodiscard]] static QString label(WorkspacePermissionModule module, const AppLocalizations& l10n);
  [[nodiscard]] static QuorviGlyph glyph(WorkspacePermissionModule module);
  /// The module's permissions, in module order, that `available` holds
  /// together with their whole chain of requirements.
  [[nodiscard]] static QList<WorkspacePermission> grantable(WorkspacePermissionModule module,
                                                            const WorkspacePermissionSet& available);
};

struct SecretaryRolePresetLabel {
  [[nodiscard]] static QString label(SecretaryRolePreset preset, const AppLocalizations& l10n);
};

/// One line for a permission set: the preset it is exactly, "Custom
/// permissions" otherwise, "No permissions yet" when empty.
[[nodiscard]] QString roleSummary(const AppLocalizations& l10n, const WorkspacePermissionSet& permissions);

}  // namespace quorvi
