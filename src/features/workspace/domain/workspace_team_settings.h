#pragma once

#include "features/workspace/domain/secretary_role_preset.h"

#include <optional>
#include <set>

namespace quorvi {

/// The owner's team settings for one workspace, kept on this device only.
/// Access days are weekday numbers, 1 = Monday to 7 = Sunday; the minutes
/// count from midnight.
struct WorkspaceTeamSettings {
  int defaultInviteValidityDays = 7;
  std::optional<SecretaryRolePreset> defaultPreset = SecretaryRolePreset::reception;
  bool notifyOnJoinRequest = true;
  bool notifyOnPayments = true;
  bool notifyOnStudentChanges = false;
  bool notifyOnAttendance = false;
  bool accessHoursEnabled = false;
  std::set<int> accessDays{6, 7, 1, 2, 3, 4};
  int accessStartMinute = 480;
  int accessEndMinute = 1320;

  /// The record every workspace without readable stored settings gets.
  [[nodiscard]] static const WorkspaceTeamSettings& defaults();

  struct Changes {
    std::optional<int> defaultInviteValidityDays;
    std::optional<SecretaryRolePreset> defaultPreset;
    bool clearDefaultPreset = false;
    std::optional<bool> notifyOnJoinRequest;
    std::optional<bool> notifyOnPayments;
    std::optional<bool> notifyOnStudentChanges;
    std::optional<bool> notifyOnAttendance;
    std::optional<bool> accessHoursEnabled;
    std::optional<std::set<int>> accessDays;
    std::optional<int> accessStartMinute;
    std::optional<int> accessEndMinute;
  };
  /// What is not given keeps its value; `clearDefaultPreset` sets none.
  [[nodiscard]] WorkspaceTeamSettings copyWith(const Changes& changes) const;

  friend bool operator==(const WorkspaceTeamSettings&, const WorkspaceTeamSettings&) = default;
};

/// The stored JSON text of the settings, keys in their fixed order.
[[nodiscard]] QString encodeWorkspaceTeamSettings(const WorkspaceTeamSettings& settings);
/// Reads a stored text field by field; text that cannot be read at all
/// gives the defaults.
[[nodiscard]] WorkspaceTeamSettings decodeWorkspaceTeamSettings(const QString& text);

}  // namespace quorvi
