#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// Keeps a manual-renew owner's lesson round in line with its billing
/// settings. Takes exactly one owner id.
class SessionCycleRoundUpdater {
public:
  virtual ~SessionCycleRoundUpdater() = default;

  /// After the owner's billing settings were saved.
  virtual void onSettingsSaved(bool previousAutoRenew, const std::optional<QString>& groupId,
                               const std::optional<QString>& studentId) = 0;
};

}  // namespace quorvi
