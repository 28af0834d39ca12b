#pragma once

#include "features/daily_followup/domain/follow_up_field_config.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

enum class FollowUpFieldSettingsStatus { initial, loading, ready, failure };

struct FollowUpFieldSettingsState {
  FollowUpFieldSettingsStatus status = FollowUpFieldSettingsStatus::initial;
  /// Not archived, in sort order.
  std::vector<FollowUpFieldConfig> fields;
  /// The caught error's text.
  std::optional<QString> error;

  /// Fields left none keep their value. Without `newError` the current
  /// error stays; with it, that error (none clears it).
  [[nodiscard]] FollowUpFieldSettingsState copyWith(std::optional<FollowUpFieldSettingsStatus> status,
                                                    std::optional<std::vector<FollowUpFieldConfig>> fields = {}) const {
    FollowUpFieldSettingsState next = *this;
    if (status) next.status = *status;
    if (fields) next.fields = std::move(*fields);
    return next;
  }
  [[nodiscard]] FollowUpFieldSettingsState copyWith(std::optional<FollowUpFieldSettingsStatus> status,
                                                    std::optional<std::vector<FollowUpFieldConfig>> fields,
                                                    std::optional<QString> newError) const {
    FollowUpFieldSettingsState next = copyWith(status, std::move(fields));
    next.error = std::move(newError);
    return next;
  }

  friend bool operator==(const FollowUpFieldSettingsState&, const FollowUpFieldSettingsState&) = default;
};

}  // namespace quorvi
