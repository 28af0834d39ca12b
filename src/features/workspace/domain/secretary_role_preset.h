#pragma once

#include "core/access/workspace_permission.h"

#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

/// A named bundle of assistant permissions that fills a permission set in
/// one step and by which a set is recognised. The id is the value's name.
enum class SecretaryRolePreset { reception, classAssistant, cashier, fullAccess };

namespace secretary_role_preset {

/// The four presets, in order.
[[nodiscard]] const QList<SecretaryRolePreset>& all();
[[nodiscard]] QString id(SecretaryRolePreset preset);
/// The preset whose id equals `id` exactly (case included), or none.
[[nodiscard]] std::optional<SecretaryRolePreset> fromId(const QString& id);
/// The preset's bundle as it is, before it meets an available set.
[[nodiscard]] const WorkspacePermissionSet& bundle(SecretaryRolePreset preset);
/// The bundle normalised against `available`: only what can be granted
/// there stays, each with its requirements inside `available`.
[[nodiscard]] WorkspacePermissionSet permissions(SecretaryRolePreset preset, const WorkspacePermissionSet& available);
/// The first preset whose permissions against `available` are exactly
/// `permissions`; none for the empty set.
[[nodiscard]] std::optional<SecretaryRolePreset> match(const WorkspacePermissionSet& permissions,
                                                       const WorkspacePermissionSet& available);

}  // namespace secretary_role_preset

}  // namespace quorvi
